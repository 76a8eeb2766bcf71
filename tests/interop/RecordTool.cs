// The player record as the game's own C# classes declare it, serialised with the
// reference BinaryFormatter. The C++ interchange tests and the save benchmark run it.
//
//   write-fresh OUT            a newly constructed record
//   write-sample OUT [MOVES]   a record full of non-default values (default 500 undo moves)
//   dump IN                    every value of a record, one canonical line each, to stdout
//   roundtrip IN OUT           read a record and write it again
//   time-load IN N             nanoseconds per deserialisation of IN (in memory)
//   time-save IN N             nanoseconds per serialisation of the record in IN (in memory)
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public enum MoveType { Card = 0, Distribution = 1, CompletedSet = 2 }

[Serializable]
public class Move
{
    public MoveType _moveType;
    public int _baseColumn;
    public int _targetColumn;
    public List<int> _cardGroup;
    public bool _isLastCardOpened;

    public Move(MoveType moveType, int baseColumn, int targetColumn, List<int> cardGroup, bool isLastCardOpened)
    {
        _moveType = moveType;
        _baseColumn = baseColumn;
        _targetColumn = targetColumn;
        _cardGroup = cardGroup;
        _isLastCardOpened = isLastCardOpened;
    }
}

[Serializable]
public enum TaskType { WinGameGeneral = 0, WinGame_Suit_1 = 1, WinGame_Suit_2 = 2, WinGame_Suit_3 = 3, WinGame_Suit_4 = 4 }

[Serializable]
public class Task
{
    public int Id { get; private set; }
    public int CurrentProgress { get; private set; }
    public DateTime Date { get; private set; }
    public TaskType TaskType { get; private set; }

    public Task(int id, int currentProgress, DateTime date, TaskType taskType)
    {
        Id = id;
        CurrentProgress = currentProgress;
        Date = date;
        TaskType = taskType;
    }
}

[Serializable]
public class PlayerSaveData
{
    public int UltimateVersion = 7;
    public string PlayerName = "Player2804";
    public long PlayerGold = 3;
    public int PlayerLevel = 1;
    public long PlayerXP;
    public float fillAmount;
    public DateTime lastTimeEntered = DateTime.Now;
    public bool FirstEnter = true;
    public int Avatar;
    public int totalWin_1, totalWin_2, totalWin_3, totalWin_4;
    public int totalGame_1, totalGame_2, totalGame_3, totalGame_4;
    public float minTime_1, minTime_2, minTime_3, minTime_4;
    public float maxTime_1, maxTime_2, maxTime_3, maxTime_4;
    public int minMove_1, minMove_2, minMove_3, minMove_4;
    public int maxMove_1, maxMove_2, maxMove_3, maxMove_4;
    public int BestScore_1, BestScore_2, BestScore_3, BestScore_4;
    public int totalWin_1_S1, totalWin_2_S1, totalWin_3_S1, totalWin_4_S1;
    public int totalGame_1_S1, totalGame_2_S1, totalGame_3_S1, totalGame_4_S1;
    public float minTime_1_S1, minTime_2_S1, minTime_3_S1, minTime_4_S1;
    public float maxTime_1_S1, maxTime_2_S1, maxTime_3_S1, maxTime_4_S1;
    public int minMove_1_S1, minMove_2_S1, minMove_3_S1, minMove_4_S1;
    public int maxMove_1_S1, maxMove_2_S1, maxMove_3_S1, maxMove_4_S1;
    public int BestScore_1_S1, BestScore_2_S1, BestScore_3_S1, BestScore_4_S1;
    public int[] SavedDeck = new int[104];
    public int InPileIndex = 54;
    public int[,] CardsInColumns = new int[10, 104];
    public int[] ColumnsCardCount = new int[10];
    public int[] ColumnsClosedCardCount = new int[10];
    public bool anyOngoingGame;
    public int savedGameType;
    public int[] SavedCompletedSet = new int[104];
    public int CompletedSetCount;
    public List<Move> savedMoveList = new List<Move>();
    public int savedGameScore;
    public float savedGameTime;
    public int savedGameMoves;
    public int savedGameMode;
    public bool playerLevelUp;
    public List<Task> Tasks = new List<Task>();
    public bool SendNotification = true;
    public bool LeftHanded;
    public bool IsSoundOpen = true;
    public bool EmptyColumnDistribute = true;
    public int CardBackground;
    public int CardFront;
    public int Background;
    public bool ShowPersonalizedAds;
    public bool PrivacyPolicyDecided;
    public bool ForcedToAcceptPolicy;
    public bool HasRated;
    public bool IsLanguageDecided;
    public int LanguageIndex;
}

public static class RecordTool
{
    // The sample: every member away from its construction value, built the way the game
    // builds its lists (by Add), so that list capacities and change counters are the usual ones.
    static PlayerSaveData Sample(int moveCount)
    {
        var d = new PlayerSaveData();
        d.UltimateVersion = 7;
        d.PlayerName = "Jürgen \u9ed2\u732b \u2713 \"q\"\\";
        d.PlayerGold = 123456789012L;
        d.PlayerLevel = 42;
        d.PlayerXP = 9876543210L;
        d.fillAmount = 0.375f;
        d.lastTimeEntered = new DateTime(2024, 3, 15, 13, 45, 30, DateTimeKind.Local).AddTicks(1234567);
        d.FirstEnter = false;
        d.Avatar = 5;
        // The 56 statistics, in declaration order, each its own value.
        int k = 0;
        foreach (FieldInfo f in typeof(PlayerSaveData).GetFields())
        {
            if (!(f.Name.StartsWith("total") || f.Name.StartsWith("min") || f.Name.StartsWith("max") || f.Name.StartsWith("BestScore")))
                continue;
            ++k;
            if (f.FieldType == typeof(float)) f.SetValue(d, k * 10.25f + 0.1f);
            else f.SetValue(d, k * 1000 + 7);
        }
        for (int i = 0; i < 104; ++i) d.SavedDeck[i] = (i * 37) % 104;
        d.InPileIndex = 64;
        for (int c = 0; c < 10; ++c)
            for (int p = 0; p < 104; ++p) d.CardsInColumns[c, p] = c * 1000 + p + 1;
        for (int c = 0; c < 10; ++c) { d.ColumnsCardCount[c] = 5 + c; d.ColumnsClosedCardCount[c] = c % 4; }
        d.anyOngoingGame = true;
        d.savedGameType = 3;
        for (int i = 0; i < 104; ++i) d.SavedCompletedSet[i] = 103 - i;
        d.CompletedSetCount = 2;
        List<int> previous = null;
        for (int i = 0; i < moveCount; ++i)
        {
            List<int> cards;
            if (i % 7 == 3) cards = null;                         // a record without cards
            else if (i % 10 == 5 && previous != null) cards = previous;  // the same list as the record before
            else
            {
                cards = new List<int>();
                int n = i % 11 == 0 ? 0 : 1 + (i * 5) % 13;      // empty lists too
                for (int j = 0; j < n; ++j) cards.Add((i + j * 3) % 104);
            }
            if (cards != null) previous = cards;
            d.savedMoveList.Add(new Move((MoveType)(i % 3), i % 10, (i * 3) % 10, cards, i % 2 == 0));
        }
        d.savedGameScore = 432;
        d.savedGameTime = 1234.5f;
        d.savedGameMoves = moveCount;
        d.savedGameMode = 1;
        d.playerLevelUp = true;
        d.Tasks.Add(new Task(11, 1, new DateTime(2024, 3, 14, 8, 0, 0, DateTimeKind.Local), TaskType.WinGame_Suit_2));
        d.Tasks.Add(new Task(12, 0, new DateTime(2024, 3, 15, 9, 30, 0, DateTimeKind.Local), TaskType.WinGameGeneral));
        d.Tasks.Add(new Task(13, 3, new DateTime(2023, 12, 31, 23, 59, 59, DateTimeKind.Utc), TaskType.WinGame_Suit_4));
        d.SendNotification = false;
        d.LeftHanded = true;
        d.IsSoundOpen = false;
        d.EmptyColumnDistribute = false;
        d.CardBackground = 8;
        d.CardFront = 2;
        d.Background = 4;
        d.ShowPersonalizedAds = true;
        d.PrivacyPolicyDecided = true;
        d.ForcedToAcceptPolicy = true;
        d.HasRated = true;
        d.IsLanguageDecided = true;
        d.LanguageIndex = 6;
        return d;
    }

    static string Text(string s)
    {
        if (s == null) return "null";
        var b = new StringBuilder("\"");
        foreach (char ch in s)
        {
            if (ch == '"' || ch == '\\') b.Append('\\').Append(ch);
            else if (ch < 0x20) b.Append("\\u").Append(((int)ch).ToString("x4"));
            else b.Append(ch);
        }
        return b.Append('"').ToString();
    }

    static string Date(DateTime t) { return "d:" + t.Ticks + ":" + (int)t.Kind; }

    static string Bits(float f) { return "f:" + BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("x8"); }

    static string Ints(IEnumerable<int> values)
    {
        var b = new StringBuilder();
        foreach (int v in values) { if (b.Length > 0) b.Append(','); b.Append(v); }
        return b.ToString();
    }

    // One line per member; list elements on lines of their own. Int lists shared between
    // undo records are numbered by first appearance and printed in full only there.
    static void Dump(PlayerSaveData d, TextWriter o)
    {
        var listIds = new Dictionary<List<int>, int>(new IdentityComparer());
        foreach (FieldInfo f in typeof(PlayerSaveData).GetFields())
        {
            object v = f.GetValue(d);
            string text;
            if (f.FieldType == typeof(int) || f.FieldType == typeof(long)) text = Convert.ToString(v, CultureInfo.InvariantCulture);
            else if (f.FieldType == typeof(bool)) text = (bool)v ? "true" : "false";
            else if (f.FieldType == typeof(float)) text = Bits((float)v);
            else if (f.FieldType == typeof(string)) text = Text((string)v);
            else if (f.FieldType == typeof(DateTime)) text = Date((DateTime)v);
            else if (f.FieldType == typeof(int[])) { var a = (int[])v; text = a == null ? "null" : "[" + a.Length + "]:" + Ints(a); }
            else if (f.FieldType == typeof(int[,]))
            {
                var g = (int[,])v;
                if (g == null) text = "null";
                else
                {
                    var flat = new List<int>();
                    for (int r = 0; r < g.GetLength(0); ++r)
                        for (int c = 0; c < g.GetLength(1); ++c) flat.Add(g[r, c]);
                    text = "[" + g.GetLength(0) + "," + g.GetLength(1) + "]:" + Ints(flat);
                }
            }
            else if (f.FieldType == typeof(List<Move>))
            {
                var l = (List<Move>)v;
                o.WriteLine(f.Name + "=" + (l == null ? "null" : "list " + l.Count));
                if (l == null) continue;
                for (int i = 0; i < l.Count; ++i)
                {
                    Move m = l[i];
                    string cards;
                    if (m == null) { o.WriteLine(f.Name + "[" + i + "]=null"); continue; }
                    if (m._cardGroup == null) cards = "null";
                    else if (listIds.ContainsKey(m._cardGroup)) cards = "#" + listIds[m._cardGroup];
                    else
                    {
                        listIds[m._cardGroup] = listIds.Count + 1;
                        cards = "#" + listIds.Count + "[" + Ints(m._cardGroup) + "]";
                    }
                    o.WriteLine(f.Name + "[" + i + "]=type=" + (int)m._moveType + " base=" + m._baseColumn + " target=" +
                                m._targetColumn + " cards=" + cards + " last=" + (m._isLastCardOpened ? "true" : "false"));
                }
                continue;
            }
            else if (f.FieldType == typeof(List<Task>))
            {
                var l = (List<Task>)v;
                o.WriteLine(f.Name + "=" + (l == null ? "null" : "list " + l.Count));
                if (l == null) continue;
                for (int i = 0; i < l.Count; ++i)
                {
                    Task t = l[i];
                    if (t == null) { o.WriteLine(f.Name + "[" + i + "]=null"); continue; }
                    o.WriteLine(f.Name + "[" + i + "]=id=" + t.Id + " progress=" + t.CurrentProgress + " date=" + Date(t.Date) +
                                " type=" + (int)t.TaskType);
                }
                continue;
            }
            else throw new InvalidOperationException("no dump form for " + f.Name);
            o.WriteLine(f.Name + "=" + text);
        }
    }

    class IdentityComparer : IEqualityComparer<List<int>>
    {
        public bool Equals(List<int> a, List<int> b) { return ReferenceEquals(a, b); }
        public int GetHashCode(List<int> a) { return System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(a); }
    }

    static void Write(PlayerSaveData d, string path)
    {
        using (var s = new FileStream(path, FileMode.Create)) new BinaryFormatter().Serialize(s, d);
    }

    static PlayerSaveData Read(string path)
    {
        using (var s = new FileStream(path, FileMode.Open)) return (PlayerSaveData)new BinaryFormatter().Deserialize(s);
    }

    static long NanosPerOp(Stopwatch w, int n) { return (long)(w.Elapsed.TotalMilliseconds * 1e6 / n); }

    static int Main(string[] args)
    {
        try
        {
            string cmd = args.Length > 0 ? args[0] : "";
            if (cmd == "write-fresh" && args.Length == 2) Write(new PlayerSaveData(), args[1]);
            else if (cmd == "write-sample" && (args.Length == 2 || args.Length == 3))
                Write(Sample(args.Length == 3 ? int.Parse(args[2], CultureInfo.InvariantCulture) : 500), args[1]);
            else if (cmd == "dump" && args.Length == 2)
            {
                var o = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
                o.NewLine = "\n";
                Dump(Read(args[1]), o);
                o.Flush();
            }
            else if (cmd == "roundtrip" && args.Length == 3) Write(Read(args[1]), args[2]);
            else if ((cmd == "time-load" || cmd == "time-save") && args.Length == 3)
            {
                byte[] bytes = File.ReadAllBytes(args[1]);
                int n = int.Parse(args[2], CultureInfo.InvariantCulture);
                var f = new BinaryFormatter();
                var record = (PlayerSaveData)f.Deserialize(new MemoryStream(bytes));
                var sink = new MemoryStream(bytes.Length * 2);
                for (int i = 0; i < 20; ++i)  // warm the JIT
                {
                    f.Deserialize(new MemoryStream(bytes));
                    sink.SetLength(0);
                    f.Serialize(sink, record);
                }
                var w = Stopwatch.StartNew();
                if (cmd == "time-load")
                    for (int i = 0; i < n; ++i) f.Deserialize(new MemoryStream(bytes));
                else
                    for (int i = 0; i < n; ++i) { sink.SetLength(0); f.Serialize(sink, record); }
                w.Stop();
                Console.WriteLine(NanosPerOp(w, n));
            }
            else
            {
                Console.Error.WriteLine("usage: write-fresh OUT | write-sample OUT [MOVES] | dump IN | roundtrip IN OUT | time-load IN N | time-save IN N");
                return 2;
            }
            return 0;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine(e.ToString());
            return 1;
        }
    }
}

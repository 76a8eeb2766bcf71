/*
 * Checks that a player record survives encoding and decoding, that its stream has the layout .NET
 * uses, and that streams of another shape are refused with a telling error. Plain round trips
 * compare records through Text. The other tests read the encoded bytes into an object graph,
 * inspect it or change it with Set and Retype, and write it back to bytes for the decoder, so the
 * damage takes the same path as a file's contents. Layout, values and referenced objects must stay
 * consistent during such edits, except for the one fault a case is about.
 */
#include "foundation/SaveFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "foundation/record_text.h"
#include "platform/nrbf.h"

namespace spider {
namespace {

using nrbf::ArrayObject;
using nrbf::ClassLayout;
using nrbf::ClassObject;
using nrbf::PrimitiveType;
using nrbf::TypeRef;
using nrbf::Value;
using test::Text;

// Compared as a whole string with what the stream holds, so a change in version or spacing counts
// as a mismatch.
constexpr const char* kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// A generic list carries its element type and that type's assembly in double brackets. Move and
// Task come from the game's assembly, Int32 from mscorlib, so the three names differ in more than
// the type.
constexpr const char* kMoveList =
    "System.Collections.Generic.List`1[[Move, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";
constexpr const char* kTaskList =
    "System.Collections.Generic.List`1[[Task, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";
constexpr const char* kIntList =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

// A failed decode is recorded as a test failure with the decoder's message, and the zeroed record
// lets the caller carry on to its own comparison instead of reading an empty result.
PlayerSaveData RoundTrip(const PlayerSaveData& d) {
    DecodeResult r = DecodePlayerSaveData(EncodePlayerSaveData(d));
    EXPECT_TRUE(r.data) << r.error;
    return r.data ? std::move(*r.data) : PlayerSaveData::Zeroed();
}

// The stream of a record as an object graph, to look at or to damage.
nrbf::Graph GraphOf(const PlayerSaveData& d) {
    nrbf::ReadResult r = nrbf::Read(EncodePlayerSaveData(d));
    EXPECT_TRUE(r.graph) << r.error;
    return std::move(*r.graph);
}

// The id must belong to an object of the expected kind. The reference points into the graph, so an
// edit through it changes what Write will put out.
ClassObject& ClassAt(nrbf::Graph& g, nrbf::ObjectId id) { return std::get<ClassObject>(g.Find(id)->body); }
const ClassObject& ClassAt(const nrbf::Graph& g, nrbf::ObjectId id) { return *g.Find(id)->AsClass(); }
const ArrayObject& ArrayAt(const nrbf::Graph& g, nrbf::ObjectId id) { return *g.Find(id)->AsArray(); }
ClassObject& Root(nrbf::Graph& g) { return ClassAt(g, g.root); }

// The position in the layout is also the position in values, because names, types and values run
// in parallel. Callers must pass a name the layout has: the expectation reports a missing one but
// does not stop the test.
size_t MemberIndex(const ClassObject& c, const std::string& name) {
    const int i = c.layout->Find(name);
    EXPECT_GE(i, 0) << name;
    return static_cast<size_t>(i);
}
const Value& Member(const nrbf::Graph& g, nrbf::ObjectId id, const std::string& name) {
    const ClassObject& c = ClassAt(g, id);
    return c.values[MemberIndex(c, name)];
}

// Gives a member of an object another declared type and value.
void Retype(nrbf::Graph& g, nrbf::ObjectId id, const std::string& name, const TypeRef& type, const Value& v) {
    ClassObject& c = ClassAt(g, id);
    const size_t i = MemberIndex(c, name);
    // The layout is held through a shared pointer, so other objects may use the same one. Editing
    // a copy confines the new type to this object; retyping a column of one move leaves the other
    // moves as they were.
    auto layout = std::make_shared<ClassLayout>(*c.layout);
    layout->memberTypes[i] = type;
    c.layout = layout;
    c.values[i] = v;
}
// Leaves the declared type alone. This suits null, another number of the same type, or a reference
// to an object of the wrong class, which the decoder can notice by following the reference.
void Set(nrbf::Graph& g, nrbf::ObjectId id, const std::string& name, const Value& v) {
    ClassObject& c = ClassAt(g, id);
    c.values[MemberIndex(c, name)] = v;
}

DecodeResult Decode(const nrbf::Graph& g) { return DecodePlayerSaveData(nrbf::Write(g)); }

TEST(SaveFileTest, FreshRecordRoundTrips) {
    const PlayerSaveData fresh;
    EXPECT_EQ(Text(RoundTrip(fresh)), Text(fresh));
    // The size .NET's formatter gives the same record.
    EXPECT_EQ(EncodePlayerSaveData(fresh).size(), 7672u);
}

TEST(SaveFileTest, SampleRecordRoundTripsWithEveryValue) {
    // 0 gives an empty history, 1 a single move with an empty card list, and 5 adds a move without
    // cards. 500 and 700 include shared lists and fall on either side of the step from 512 to 1024
    // elements.
    for (int moves : {0, 1, 5, 500, 700}) {
        const PlayerSaveData sample = test::SampleRecord(moves);
        EXPECT_EQ(Text(RoundTrip(sample)), Text(sample)) << moves << " moves";
    }
}

TEST(SaveFileTest, SharedCardListsStaySharedAndNullStaysNull) {
    // 60 moves are enough for three shared pairs: 19 with 16, 37 with 34, and 55 with 52. A
    // history under 20 moves would have none.
    const PlayerSaveData sample = test::SampleRecord(60);
    const PlayerSaveData back = RoundTrip(sample);
    ASSERT_EQ(back.savedMoveList.size(), sample.savedMoveList.size());
    for (size_t i = 0; i < sample.savedMoveList.size(); ++i) {
        EXPECT_EQ(back.savedMoveList[i]._cardGroup == nullptr, sample.savedMoveList[i]._cardGroup == nullptr) << i;
        for (size_t j = 0; j < i; ++j) {
            // Two null pointers compare equal, which would count as sharing. Null is covered by
            // the check above, so such moves are left out here.
            if (!sample.savedMoveList[i]._cardGroup) continue;
            const bool shared = sample.savedMoveList[i]._cardGroup == sample.savedMoveList[j]._cardGroup;
            // Compares the pattern of sharing, not the addresses, which differ between the two
            // records. Checking pairs that are not shared as well catches a decoder that merges
            // lists with equal contents.
            EXPECT_EQ(back.savedMoveList[i]._cardGroup == back.savedMoveList[j]._cardGroup, shared) << i << " and " << j;
        }
    }
}

TEST(SaveFileTest, StreamHasTheRecordsLayout) {
    const PlayerSaveData sample = test::SampleRecord(500);
    const nrbf::Graph g = GraphOf(sample);
    const ClassObject& root = *g.Root()->AsClass();
    EXPECT_EQ(root.layout->name, "PlayerSaveData");
    EXPECT_EQ(root.layout->library, kLibrary);
    // Must stop the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(root.layout->memberNames.size(), test::RecordFields().size());
    for (size_t i = 0; i < root.layout->memberNames.size(); ++i)
        EXPECT_EQ(root.layout->memberNames[i], test::RecordFields()[i].name);

    struct Declared {
        const char* member;
        TypeRef type;
    };
    // One member for each form a declared type takes here: the primitives, a string, a primitive
    // array, a grid and the two lists. Members of a form already listed are covered by name and
    // order above.
    const Declared declared[] = {
        {"UltimateVersion", TypeRef::Primitive(PrimitiveType::Int32)},
        {"PlayerName", TypeRef::String()},
        {"PlayerGold", TypeRef::Primitive(PrimitiveType::Int64)},
        {"fillAmount", TypeRef::Primitive(PrimitiveType::Single)},
        {"lastTimeEntered", TypeRef::Primitive(PrimitiveType::DateTime)},
        {"FirstEnter", TypeRef::Primitive(PrimitiveType::Boolean)},
        {"SavedDeck", TypeRef::PrimitiveArray(PrimitiveType::Int32)},
        {"CardsInColumns", TypeRef::SystemClass("System.Int32[,]")},
        {"savedMoveList", TypeRef::SystemClass(kMoveList)},
        {"Tasks", TypeRef::SystemClass(kTaskList)},
    };
    for (const Declared& d : declared) EXPECT_EQ(root.layout->memberTypes[MemberIndex(root, d.member)], d.type) << d.member;

    const ArrayObject& grid = ArrayAt(g, Member(g, g.root, "CardsInColumns").object);
    EXPECT_EQ(grid.shape, nrbf::ArrayShape::Rectangular);
    EXPECT_EQ(grid.lengths, (std::vector<int32_t>{10, 104}));
    // With 104 columns, element 104 is the first cell of the second row, which the sample sets to
    // 200. Stored column by column, it would be cell (4, 10), which is 810.
    EXPECT_EQ(grid.primitives[104], static_cast<uint64_t>(sample.CardsInColumns.at(1, 0))) << "row by row";

    // A list is stored as the private fields of .NET's List, not as a bare array. The element
    // array can be longer than the list, so _size tells how much of it counts: 500 entries in an
    // array of 512.
    const nrbf::ObjectId moveList = Member(g, g.root, "savedMoveList").object;
    EXPECT_EQ(ClassAt(g, moveList).layout->memberNames, (std::vector<std::string>{"_items", "_size", "_version"}));
    EXPECT_EQ(Member(g, moveList, "_size").AsInt32(), 500);
    const ArrayObject& moves = ArrayAt(g, Member(g, moveList, "_items").object);
    EXPECT_EQ(moves.elementType, TypeRef::Class("Move", kLibrary));
    const ClassObject& move = ClassAt(g, moves.elements[0].object);
    EXPECT_EQ(move.layout->memberNames,
              (std::vector<std::string>{"_moveType", "_baseColumn", "_targetColumn", "_cardGroup", "_isLastCardOpened"}));
    EXPECT_EQ(move.layout->memberTypes[0], TypeRef::Class("MoveType", kLibrary));
    EXPECT_EQ(move.layout->memberTypes[3], TypeRef::SystemClass(kIntList));
    // An enumeration appears as an object with the single member value__, so its number is one
    // step further down than a plain integer member.
    const ClassObject& moveType = ClassAt(g, move.values[0].object);
    EXPECT_TRUE(moveType.inlineValue) << "an enumeration value is written inside its record";
    EXPECT_EQ(moveType.layout->memberNames, std::vector<std::string>{"value__"});
    // Index 3 is _cardGroup. Move 0 has an empty list, not a null one, so there is an element
    // array whose type can be checked.
    const ArrayObject& cards = ArrayAt(g, Member(g, move.values[3].object, "_items").object);
    EXPECT_EQ(cards.elementType, TypeRef::Primitive(PrimitiveType::Int32));

    const nrbf::ObjectId taskList = Member(g, g.root, "Tasks").object;
    const ArrayObject& tasks = ArrayAt(g, Member(g, taskList, "_items").object);
    const ClassObject& task = ClassAt(g, tasks.elements[0].object);
    // The names C# gives the hidden fields behind automatic properties. Members are matched by
    // name, so the brackets and the suffix belong to the format.
    EXPECT_EQ(task.layout->memberNames,
              (std::vector<std::string>{"<Id>k__BackingField", "<CurrentProgress>k__BackingField", "<Date>k__BackingField",
                                        "<TaskType>k__BackingField"}));
    EXPECT_EQ(task.layout->memberTypes[3], TypeRef::Class("TaskType", kLibrary));
}

TEST(SaveFileTest, ListElementArraysHaveTheCapacityOfAListGrownByAdd) {
    // .NET's list starts without room, takes 4 on the first Add and doubles when full. The pairs
    // sit on the edges: 4 still fits in 4 while 5 needs 8, 8 fits while 9 needs 16, and 513 goes
    // from 512 to 1024.
    const std::pair<int, int32_t> cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {500, 512}, {513, 1024}};
    for (auto [size, capacity] : cases) {
        const nrbf::Graph g = GraphOf(test::SampleRecord(size));
        const nrbf::ObjectId list = Member(g, g.root, "savedMoveList").object;
        const ArrayObject& items = ArrayAt(g, Member(g, list, "_items").object);
        EXPECT_EQ(items.lengths, std::vector<int32_t>{capacity}) << size << " moves";
        EXPECT_EQ(Member(g, list, "_version").AsInt32(), size) << "one change per Add";
    }
}

TEST(SaveFileTest, EmptyCardListsShareOneElementArray) {
    PlayerSaveData d;
    // Three separate empty lists, so any sharing found below comes from the encoder and not from
    // the record.
    for (int i = 0; i < 3; ++i) d.savedMoveList.push_back(Move{MoveType::Card, i, i, std::make_shared<std::vector<int32_t>>(), false});
    const nrbf::Graph g = GraphOf(d);
    const nrbf::ObjectId list = Member(g, g.root, "savedMoveList").object;
    const ArrayObject& moves = ArrayAt(g, Member(g, list, "_items").object);
    // A set keeps equal ids once, so its size is the number of different element arrays. One is
    // expected because .NET's empty lists of a type point to a common empty array.
    std::set<nrbf::ObjectId> arrays;
    for (int i = 0; i < 3; ++i) {
        const nrbf::ObjectId cards = ClassAt(g, moves.elements[static_cast<size_t>(i)].object).values[3].object;
        arrays.insert(Member(g, cards, "_items").object);
    }
    EXPECT_EQ(arrays.size(), 1u);
    for (const Move& m : RoundTrip(d).savedMoveList) {
        // An empty list must come back as empty, not as null: the two mean different things in a
        // move and print differently in Text.
        ASSERT_TRUE(m._cardGroup);
        EXPECT_TRUE(m._cardGroup->empty());
    }
}

TEST(SaveFileTest, OlderRecordLoadsWithZeroForWhatItLacks) {
    // An early record: up to the statistics, no game in progress, no tasks, no settings;
    // and one member this version no longer has.
    PlayerSaveData old = test::SampleRecord(10);
    // Differs from the construction value 7, so the test shows that the stored version is kept.
    old.UltimateVersion = 1;
    nrbf::Graph g = GraphOf(old);
    ClassObject& root = Root(g);
    auto layout = std::make_shared<ClassLayout>(*root.layout);
    // BestScore_4_S1 is at index 64, so 65 members stay. Names, types and values are cut to the
    // same length and then extended by one together; otherwise later values would no longer match
    // their names.
    const size_t kept = MemberIndex(root, "BestScore_4_S1") + 1;
    layout->memberNames.resize(kept);
    layout->memberTypes.resize(kept);
    root.values.resize(kept);
    layout->memberNames.push_back("RetiredCounter");
    layout->memberTypes.push_back(TypeRef::Primitive(PrimitiveType::Int64));
    root.values.push_back(Value::Int64(99));
    root.layout = layout;

    DecodeResult r = Decode(g);
    ASSERT_TRUE(r.data) << r.error;
    // The base is the zeroed record, not a constructed one: a missing IsSoundOpen must load as
    // false although construction sets it to true. The loop then copies the 65 members the old
    // stream still has.
    PlayerSaveData expected = PlayerSaveData::Zeroed();
    const auto& fields = test::RecordFields();
    for (size_t i = 0; i < kept; ++i) std::visit([&](auto m) { expected.*m = old.*m; }, fields[i].member);
    EXPECT_EQ(Text(*r.data), Text(expected));
    EXPECT_EQ(r.data->InPileIndex, 0);
    EXPECT_FALSE(r.data->IsSoundOpen);
    EXPECT_TRUE(r.data->SavedDeck.empty());
    EXPECT_TRUE(r.data->Tasks.empty());
}

TEST(SaveFileTest, MembersAreFoundByNameInAnyOrder) {
    const PlayerSaveData sample = test::SampleRecord(20);
    nrbf::Graph g = GraphOf(sample);
    ClassObject& root = Root(g);
    auto layout = std::make_shared<ClassLayout>(*root.layout);
    // The three vectors are reversed alike, so a value keeps its name and type and just its
    // position changes. A decoder that read by position would mix up the members here.
    std::reverse(layout->memberNames.begin(), layout->memberNames.end());
    std::reverse(layout->memberTypes.begin(), layout->memberTypes.end());
    std::reverse(root.values.begin(), root.values.end());
    root.layout = layout;
    DecodeResult r = Decode(g);
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(Text(*r.data), Text(sample));
}

TEST(SaveFileTest, NullMembersAndElementsLoadAsEmpty) {
    const PlayerSaveData sample = test::SampleRecord(6);
    nrbf::Graph g = GraphOf(sample);
    Set(g, g.root, "PlayerName", Value::Null());
    Set(g, g.root, "SavedDeck", Value::Null());
    Set(g, g.root, "CardsInColumns", Value::Null());
    Set(g, g.root, "Tasks", Value::Null());
    const nrbf::ObjectId list = Member(g, g.root, "savedMoveList").object;
    // Clears the third of six moves and leaves _size at 6, so the gap lies inside the part of the
    // array that counts.
    std::get<ArrayObject>(g.Find(Member(g, list, "_items").object)->body).elements[2] = Value::Null();

    DecodeResult r = Decode(g);
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(r.data->PlayerName, "");
    EXPECT_TRUE(r.data->SavedDeck.empty());
    EXPECT_EQ(r.data->CardsInColumns, IntGrid{});
    EXPECT_TRUE(r.data->Tasks.empty());
    ASSERT_EQ(r.data->savedMoveList.size(), 5u) << "the empty entry is dropped";
    // Later moves close up over the dropped one, so index 2 now holds what was move 3.
    EXPECT_EQ(r.data->savedMoveList[2]._baseColumn, sample.savedMoveList[3]._baseColumn);
    // Loading succeeded, yet the record reports its game storage as not well formed. A successful
    // decode alone therefore does not vouch for the saved game.
    EXPECT_FALSE(r.data->GameStorageIsWellFormed());
}

TEST(SaveFileTest, DateKindsSurvive) {
    const std::pair<uint64_t, DateTimeKind> cases[] = {
        {0, DateTimeKind::Unspecified},
        {1, DateTimeKind::Utc},
        {2, DateTimeKind::Local},
        {3, DateTimeKind::Local},  // local, in the hour repeated when summer time ends
    };
    for (auto [bits, kind] : cases) {
        nrbf::Graph g = GraphOf(PlayerSaveData());
        const int64_t ticks = DateTime::FromCivil(2024, 10, 27, 2, 30, 0).ticks;
        // The date is one 64-bit number with the kind in the top two bits and the ticks in the 62
        // below. Two patterns, 2 and 3, both mean local time, and neither may leak into the ticks.
        Set(g, g.root, "lastTimeEntered", Value::DateTime(static_cast<uint64_t>(ticks) | (bits << 62)));
        DecodeResult r = Decode(g);
        ASSERT_TRUE(r.data) << r.error;
        EXPECT_EQ(r.data->lastTimeEntered, (DateTime{ticks, kind})) << bits;
    }
}

TEST(SaveFileTest, RecordsOfAnotherShapeAreRefused) {
    const PlayerSaveData sample = test::SampleRecord(6);
    // A case damages a good graph in one place. error is a piece of the message that must appear,
    // so a refusal for some other reason does not pass.
    struct Case {
        const char* name;
        std::function<void(nrbf::Graph&)> damage;
        const char* error;
    };
    // These follow references from a member of the root: id gives the object itself, items the
    // element array of a list, and element one entry of that array. The cases below capture them
    // by reference, so they must stay in scope until the loop has run.
    auto id = [](const nrbf::Graph& g, const char* member) { return Member(g, g.root, member).object; };
    auto items = [&](const nrbf::Graph& g, const char* member) { return Member(g, id(g, member), "_items").object; };
    auto element = [&](const nrbf::Graph& g, const char* member, size_t i) {
        return ArrayAt(g, items(g, member)).elements[i].object;
    };
    // The sample has six moves in an array of eight, so a _size of 9 is the first that cannot fit.
    // Seven or eight would reach unused entries instead.
    const std::vector<Case> cases = {
        {"another root class",
         [](nrbf::Graph& g) {
             auto layout = std::make_shared<ClassLayout>(*Root(g).layout);
             layout->name = "Settings";
             Root(g).layout = layout;
         },
         "holds a Settings"},
        {"gold as Int32",
         [](nrbf::Graph& g) { Retype(g, g.root, "PlayerGold", TypeRef::Primitive(PrimitiveType::Int32), Value::Int32(3)); },
         "member PlayerGold"},
        {"name as a number",
         [](nrbf::Graph& g) { Retype(g, g.root, "PlayerName", TypeRef::Primitive(PrimitiveType::Int32), Value::Int32(3)); },
         "member PlayerName"},
        {"deck as a grid", [&](nrbf::Graph& g) { Set(g, g.root, "SavedDeck", Value::Ref(id(g, "CardsInColumns"))); },
         "member SavedDeck"},
        {"grid as a deck", [&](nrbf::Graph& g) { Set(g, g.root, "CardsInColumns", Value::Ref(id(g, "SavedDeck"))); },
         "member CardsInColumns"},
        {"undo list as an array", [&](nrbf::Graph& g) { Set(g, g.root, "savedMoveList", Value::Ref(id(g, "SavedDeck"))); },
         "a list of Move"},
        {"task list holding moves", [&](nrbf::Graph& g) { Set(g, g.root, "Tasks", Value::Ref(id(g, "savedMoveList"))); },
         "a list of Task"},
        {"list longer than its array",
         [&](nrbf::Graph& g) { Set(g, id(g, "savedMoveList"), "_size", Value::Int32(9)); },
         "larger than its element array"},
        {"list of negative size", [&](nrbf::Graph& g) { Set(g, id(g, "Tasks"), "_size", Value::Int32(-1)); }, "negative size"},
        {"list size as Int64", [&](nrbf::Graph& g) { Retype(g, id(g, "Tasks"), "_size", TypeRef::Primitive(PrimitiveType::Int64), Value::Int64(1)); }, "member Tasks"},
        {"task where a move belongs",
         [&](nrbf::Graph& g) {
             // The array still declares Move as its element type; just the reference leads to a
             // Task. The decoder has to look at the object it finds.
             std::get<ArrayObject>(g.Find(items(g, "savedMoveList"))->body).elements[0] = Value::Ref(element(g, "Tasks", 0));
         },
         "where a Move belongs"},
        {"card list of moves",
         [&](nrbf::Graph& g) { Set(g, element(g, "savedMoveList", 0), "_cardGroup", Value::Ref(id(g, "savedMoveList"))); },
         "a list of System.Int32"},
        {"card list longer than its array",
         [&](nrbf::Graph& g) {
             // Move 1 is used because its list has seven cards, in an array far shorter than the
             // 1000 claimed here.
             const nrbf::ObjectId cards = Member(g, element(g, "savedMoveList", 1), "_cardGroup").object;
             Set(g, cards, "_size", Value::Int32(1000));
         },
         "larger than its element array"},
        {"move type as Int64",
         [&](nrbf::Graph& g) {
             // The number belongs to the enumeration object, so that object is retyped and the
             // move's own layout stays intact.
             const nrbf::ObjectId type = Member(g, element(g, "savedMoveList", 0), "_moveType").object;
             Retype(g, type, "value__", TypeRef::Primitive(PrimitiveType::Int64), Value::Int64(1));
         },
         "MoveType"},
        {"move column as Boolean",
         [&](nrbf::Graph& g) {
             // The expected message names the root's member, savedMoveList, not the column inside
             // the move.
             Retype(g, element(g, "savedMoveList", 0), "_baseColumn", TypeRef::Primitive(PrimitiveType::Boolean), Value::Boolean(true));
         },
         "member savedMoveList"},
        {"task date past year 9999",
         [&](nrbf::Graph& g) {
             // One tick above the largest date. The top two bits stay clear, so the value is
             // refused for its ticks and not for its kind.
             Set(g, element(g, "Tasks", 0), "<Date>k__BackingField", Value::DateTime(static_cast<uint64_t>(DateTime::MaxTicks) + 1));
         },
         "past the year 9999"},
    };
    for (const Case& c : cases) {
        // A new graph for each case, so damage does not pile up and hide which fault was noticed.
        nrbf::Graph g = GraphOf(sample);
        c.damage(g);
        DecodeResult r = Decode(g);
        EXPECT_FALSE(r.data) << c.name;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(SaveFileTest, DamagedFilesGiveAnErrorNotARecord) {
    const std::vector<uint8_t> bytes = EncodePlayerSaveData(test::SampleRecord(5));
    // Spread over the whole file; a longer fuzzing run belongs outside the unit tests.
    for (size_t n = 0; n < bytes.size(); n += 7) {
        // Takes the first n bytes, starting with none. n stays below the full size, so the
        // complete file is not among the cuts and a refusal is right each time.
        DecodeResult r = DecodePlayerSaveData(std::span(bytes.data(), n));
        EXPECT_FALSE(r.data) << "cut at " << n;
        EXPECT_FALSE(r.error.empty());
    }
    for (size_t i = 0; i < bytes.size(); i += 5) {
        std::vector<uint8_t> damaged = bytes;
        // XOR with a nonzero mask is certain to change the byte.
        damaged[i] ^= 0xA5;
        DecodeResult r = DecodePlayerSaveData(damaged);
        // A changed byte may land in a plain number and leave a readable stream, so a record is
        // acceptable too. What must not happen is a failure without a message.
        EXPECT_TRUE(r.data || !r.error.empty());
    }
    const std::string text = "{\"PlayerName\":\"x\"}";
    // Views the characters as bytes without copying, so text has to outlive the call. Readable
    // text lacks the stream's header and must be turned away with a message that says so.
    DecodeResult r = DecodePlayerSaveData(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    EXPECT_FALSE(r.data);
    EXPECT_NE(r.error.find("not a binary object stream"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace spider

/*
 * Converts the player record to and from a stream in the .NET binary object format. Encoding walks
 * the field table, builds a graph of objects with shared class layouts and hands it to
 * nrbf::Write. Decoding parses the bytes into a graph, then fills a zeroed record member by
 * member, matching by name and refusing values of the wrong type. Sharing survives both ways: two
 * moves that hold the same card list still hold one list after a save and a load. An Encoder or
 * Decoder carries the state of one graph, so each call makes a new one.
 */
#include "foundation/SaveFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "foundation/PlayerSaveDataFields.h"
#include "platform/nrbf.h"

namespace spider {

namespace {

using nrbf::ArrayObject;
using nrbf::ClassLayout;
using nrbf::ClassObject;
using nrbf::ObjectId;
using nrbf::PrimitiveType;
using nrbf::TypeRef;
using nrbf::Value;

// The identity strings the game's own library and the runtime library go by.
constexpr std::string_view kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kRuntimeLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// The doubled bracket opens the argument list and then the one argument with its library, which is
// why such a name ends in "]]".
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kGridType = "System.Int32[,]";

// Puts the element, a comma and its library between the brackets; ListElement takes the element
// out again.
std::string ListType(std::string_view element, std::string_view library) {
    return std::string(kListPrefix) + std::string(element) + ", " + std::string(library) + "]]";
}

// The element type named by a list's class name ("Move" for List`1[[Move, ...]]), or empty.
std::string_view ListElement(std::string_view className) {
    // The prefix ends in "[[" and so cannot overlap the closing "]]"; the length computed below
    // therefore cannot wrap.
    if (!className.starts_with(kListPrefix) || !className.ends_with("]]")) return {};
    std::string_view rest = className.substr(kListPrefix.size(), className.size() - kListPrefix.size() - 2);
    // Cuts at the first comma, so the library and its version play no part in the comparison.
    // Without a comma, find gives npos and the whole argument is kept.
    rest = rest.substr(0, rest.find(','));
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    return rest;
}

// The type each kind of record member is declared with.
TypeRef DeclaredType(int32_t PlayerSaveData::*) { return TypeRef::Primitive(PrimitiveType::Int32); }
TypeRef DeclaredType(int64_t PlayerSaveData::*) { return TypeRef::Primitive(PrimitiveType::Int64); }
TypeRef DeclaredType(float PlayerSaveData::*) { return TypeRef::Primitive(PrimitiveType::Single); }
TypeRef DeclaredType(bool PlayerSaveData::*) { return TypeRef::Primitive(PrimitiveType::Boolean); }
TypeRef DeclaredType(DateTime PlayerSaveData::*) { return TypeRef::Primitive(PrimitiveType::DateTime); }
TypeRef DeclaredType(std::string PlayerSaveData::*) { return TypeRef::String(); }
TypeRef DeclaredType(std::vector<int32_t> PlayerSaveData::*) { return TypeRef::PrimitiveArray(PrimitiveType::Int32); }
// The grid and the lists are classes of the runtime itself and carry no separate library; a list's
// element library is part of its name.
TypeRef DeclaredType(IntGrid PlayerSaveData::*) { return TypeRef::SystemClass(std::string(kGridType)); }
TypeRef DeclaredType(std::vector<Move> PlayerSaveData::*) { return TypeRef::SystemClass(ListType("Move", kLibrary)); }
TypeRef DeclaredType(std::vector<Task> PlayerSaveData::*) { return TypeRef::SystemClass(ListType("Task", kLibrary)); }

// The class descriptions used for writing, one for each class. Encoded objects share them by
// pointer, so a thousand moves refer to one Move layout.
struct Layouts {
    std::shared_ptr<const ClassLayout> record, move, moveType, task, taskType, moveList, taskList, intList;
};

// Takes the members by value so that their names and types can be moved out. The two lists run in
// parallel, and an object's values must come in the same order.
std::shared_ptr<const ClassLayout> MakeLayout(std::string name, std::string_view library,
                                              std::vector<std::pair<std::string, TypeRef>> members) {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = std::move(name);
    layout->library = std::string(library);
    for (auto& [member, type] : members) {
        layout->memberNames.push_back(std::move(member));
        layout->memberTypes.push_back(std::move(type));
    }
    return layout;
}

// Built on the first call and kept for the rest of the run.
const Layouts& WriteLayouts() {
    static const Layouts layouts = [] {
        const std::string library(kLibrary);
        const TypeRef int32 = TypeRef::Primitive(PrimitiveType::Int32);
        Layouts l;
        std::vector<std::pair<std::string, TypeRef>> record;
        // Taken from the field table, so the declared members match the order in which
        // Encoder::Run collects the values. The visit uses only the type of the member pointer.
        for (const PlayerSaveDataField& field : kPlayerSaveDataFields)
            record.emplace_back(std::string(field.name), std::visit([](auto m) { return DeclaredType(m); }, field.member));
        l.record = MakeLayout("PlayerSaveData", kLibrary, std::move(record));
        // The order must match the values that Encode lists for a move; otherwise they would be
        // stored under the wrong names.
        l.move = MakeLayout("Move", kLibrary,
                            {{"_moveType", TypeRef::Class("MoveType", library)},
                             {"_baseColumn", int32},
                             {"_targetColumn", int32},
                             {"_cardGroup", TypeRef::SystemClass(ListType("System.Int32", kRuntimeLibrary))},
                             {"_isLastCardOpened", TypeRef::Primitive(PrimitiveType::Boolean)}});
        // .NET stores an enum as an object with a single number named value__.
        l.moveType = MakeLayout("MoveType", kLibrary, {{"value__", int32}});
        // C# gives such names to the fields behind automatic properties. The decoder looks up the
        // same four strings, so both places must agree.
        l.task = MakeLayout("Task", kLibrary,
                            {{"<Id>k__BackingField", int32},
                             {"<CurrentProgress>k__BackingField", int32},
                             {"<Date>k__BackingField", TypeRef::Primitive(PrimitiveType::DateTime)},
                             {"<TaskType>k__BackingField", TypeRef::Class("TaskType", library)}});
        l.taskType = MakeLayout("TaskType", kLibrary, {{"value__", int32}});
        // A .NET list is an element array, a count of used elements and a change counter. The
        // three list layouts differ only in the array's type.
        auto list = [&](const TypeRef& items) {
            return std::vector<std::pair<std::string, TypeRef>>{{"_items", items}, {"_size", int32}, {"_version", int32}};
        };
        l.moveList = MakeLayout(ListType("Move", kLibrary), "", list(TypeRef::Class("Move[]", library)));
        l.taskList = MakeLayout(ListType("Task", kLibrary), "", list(TypeRef::Class("Task[]", library)));
        l.intList = MakeLayout(ListType("System.Int32", kRuntimeLibrary), "", list(TypeRef::PrimitiveArray(PrimitiveType::Int32)));
        return l;
    }();
    return layouts;
}

// ---------------------------------------------------------------------------------------
// Encoding: the record as an object graph. Ids here are only handles; the stream writer
// numbers objects in the order it meets them.

// The element array's length for a list of `size` elements grown by Add: .NET's List<T>
// starts at 4 and doubles.
int32_t Capacity(size_t size) {
    // An empty list has not grown yet, so it gets no room at all.
    if (size == 0) return 0;
    // max lifts 1 to 3 up to 4, then bit_ceil goes to the next power of two: 3 gives 4, 5 gives 8,
    // and 8 stays 8.
    return static_cast<int32_t>(std::bit_ceil(std::max<size_t>(size, 4)));
}

// Builds the graph of one record. The id counter, the caches and the graph fill up during Run, so
// an instance serves a single call.
class Encoder {
public:
    std::vector<uint8_t> Run(const PlayerSaveData& data) {
        // An estimate of the number of objects: a move can bring itself, its card list and that
        // list's array.
        graph_.Reserve(16 + data.savedMoveList.size() * 3 + data.Tasks.size() * 2);
        // The root takes id 1 before its members are encoded, although it is added last, once its
        // values are known.
        const ObjectId root = next_++;
        std::vector<Value> values;
        values.reserve(kPlayerSaveDataFields.size());
        // The member's type selects the Encode overload. Strings, arrays and lists join the graph
        // on the way and leave only a reference in values.
        for (const PlayerSaveDataField& field : kPlayerSaveDataFields)
            values.push_back(std::visit([&](auto m) { return Encode(data.*m); }, field.member));
        graph_.Add(root, ClassObject{layouts_.record, std::move(values), false});
        graph_.root = root;
        return nrbf::Write(graph_);
    }

private:
    const Layouts& layouts_ = WriteLayouts();
    nrbf::Graph graph_;
    ObjectId next_ = 1;
    ObjectId emptyInts_ = 0;  // the one empty Int32[] that every empty int list shares, as in .NET
    // Keyed by the list's address, not its content: one list held by two moves is written once,
    // while two equal lists stay two objects. The addresses stay valid because the record is not
    // changed during Run.
    std::unordered_map<const std::vector<int32_t>*, ObjectId> cardGroups_;
    // One object for each distinct enum value, found again by its number.
    std::unordered_map<int32_t, ObjectId> moveTypes_, taskTypes_;

    template <typename Body>
    ObjectId Add(Body body) {
        // The parts of body were added while it was being built, so they have lower ids than the
        // object itself.
        const ObjectId id = next_++;
        graph_.Add(id, std::move(body));
        return id;
    }

    Value Encode(int32_t v) { return Value::Int32(v); }
    Value Encode(int64_t v) { return Value::Int64(v); }
    Value Encode(float v) { return Value::Single(v); }
    Value Encode(bool v) { return Value::Boolean(v); }
    Value Encode(const DateTime& v) { return Value::DateTime(v.ToBinary()); }
    // A string is an object of its own in the graph, so the member holds a reference to it.
    Value Encode(const std::string& v) { return Value::Ref(Add(v)); }

    static ArrayObject IntArray(std::vector<int32_t> lengths, const std::vector<int32_t>& values) {
        ArrayObject a;
        // One length means a plain array, two a rectangular one. The shape is chosen first because
        // the next line moves lengths away.
        a.shape = lengths.size() == 1 ? nrbf::ArrayShape::Single : nrbf::ArrayShape::Rectangular;
        a.lengths = std::move(lengths);
        a.elementType = TypeRef::Primitive(PrimitiveType::Int32);
        a.primitives.reserve(values.size());
        // Going through uint32_t keeps just the 32 bits of a negative number: -1 is stored as
        // 0xFFFFFFFF, and the decoder's CopyInts turns it back.
        for (int32_t v : values) a.primitives.push_back(static_cast<uint32_t>(v));
        return a;
    }

    Value Encode(const std::vector<int32_t>& v) {
        // Plain arrays are written at their exact length, without the spare room that lists have.
        return Value::Ref(Add(IntArray({static_cast<int32_t>(v.size())}, v)));
    }

    Value Encode(const IntGrid& g) {
        // A grid whose sizes disagree with its values cannot be written as it stands; the
        // values are what the game reads, so they are kept as one row.
        if (g.rows < 0 || g.cols < 0 || static_cast<size_t>(g.rows) * static_cast<size_t>(g.cols) != g.values.size())
            return Value::Ref(Add(IntArray({1, static_cast<int32_t>(g.values.size())}, g.values)));
        // IntGrid is row-major, as .NET's rectangular arrays are, so the values go over unchanged:
        // with 104 columns, row 1 starts at index 104.
        return Value::Ref(Add(IntArray({g.rows, g.cols}, g.values)));
    }

    Value List(const std::shared_ptr<const ClassLayout>& layout, ArrayObject items, size_t size) {
        const ObjectId array = Add(std::move(items));
        return ListOf(layout, array, size);
    }
    // Separate from List so that several list objects can refer to one array, which the empty card
    // lists need.
    Value ListOf(const std::shared_ptr<const ClassLayout>& layout, ObjectId array, size_t size) {
        const auto n = static_cast<int32_t>(size);
        // A list built by Add has been changed once per element.
        return Value::Ref(Add(ClassObject{layout, {Value::Ref(array), Value::Int32(n), Value::Int32(n)}, false}));
    }

    static ArrayObject ClassArray(std::string_view element, size_t size) {
        ArrayObject a;
        // The length is the list's capacity, not its count: five moves get eight slots, and the
        // last three keep their default Value.
        a.lengths = {Capacity(size)};
        a.elementType = TypeRef::Class(std::string(element), std::string(kLibrary));
        a.elements.resize(static_cast<size_t>(a.lengths[0]));
        return a;
    }

    Value Enum(std::unordered_map<int32_t, ObjectId>& cache, const std::shared_ptr<const ClassLayout>& layout, int32_t v) {
        // try_emplace finds the entry of a value met before, so many moves of type Card refer to
        // one enum object. An object is added only for a new value.
        auto [it, fresh] = cache.try_emplace(v, 0);
        if (fresh) it->second = Add(ClassObject{layout, {Value::Int32(v)}, true});
        return Value::Ref(it->second);
    }

    Value CardGroup(const std::shared_ptr<std::vector<int32_t>>& cards) {
        // A move without a card list stays different from a move with an empty one: the first is
        // written as null, the second as a list object.
        if (!cards) return Value::Null();
        auto [it, fresh] = cardGroups_.try_emplace(cards.get(), 0);
        // A list met before is only referred to again, which keeps it shared between the moves.
        if (!fresh) return Value::Ref(it->second);
        ObjectId array;
        if (cards->empty()) {
            // Ids start at 1, so 0 means that the shared array has not been made yet.
            if (!emptyInts_) emptyInts_ = Add(IntArray({0}, {}));
            array = emptyInts_;
        } else {
            ArrayObject a = IntArray({Capacity(cards->size())}, *cards);
            // Pads with zeros up to the capacity: five cards are written as eight numbers, and the
            // list's size of 5 tells how many count.
            a.primitives.resize(static_cast<size_t>(a.lengths[0]), 0);
            array = Add(std::move(a));
        }
        const Value list = ListOf(layouts_.intList, array, cards->size());
        // ListOf does not touch cardGroups_, so the iterator from try_emplace is still valid.
        // Recording the id here is what lets the next move find this list.
        it->second = list.object;
        return list;
    }

    Value Encode(const std::vector<Move>& moves) {
        ArrayObject items = ClassArray("Move", moves.size());
        for (size_t i = 0; i < moves.size(); ++i) {
            const Move& m = moves[i];
            // Follows the member order of the Move layout. A braced list is evaluated from left to
            // right, so the enum object joins the graph before the card list.
            std::vector<Value> v{Enum(moveTypes_, layouts_.moveType, static_cast<int32_t>(m._moveType)),
                                 Value::Int32(m._baseColumn), Value::Int32(m._targetColumn), CardGroup(m._cardGroup),
                                 Value::Boolean(m._isLastCardOpened)};
            items.elements[i] = Value::Ref(Add(ClassObject{layouts_.move, std::move(v), false}));
        }
        return List(layouts_.moveList, std::move(items), moves.size());
    }

    Value Encode(const std::vector<Task>& tasks) {
        ArrayObject items = ClassArray("Task", tasks.size());
        for (size_t i = 0; i < tasks.size(); ++i) {
            const Task& t = tasks[i];
            // Follows the member order of the Task layout. Only the task type becomes an object of
            // its own; the numbers and the date stay inside the task.
            std::vector<Value> v{Value::Int32(t.Id()), Value::Int32(t.CurrentProgress()), Value::DateTime(t.Date().ToBinary()),
                                 Enum(taskTypes_, layouts_.taskType, static_cast<int32_t>(t.GetTaskType()))};
            items.elements[i] = Value::Ref(Add(ClassObject{layouts_.task, std::move(v), false}));
        }
        return List(layouts_.taskList, std::move(items), tasks.size());
    }
};

// ---------------------------------------------------------------------------------------
// Decoding: the graph back into a record, checking every class and type on the way.

std::string Describe(const nrbf::Graph& graph, const Value& v) {
    switch (v.kind) {
        case Value::Kind::Null: return "null";
        case Value::Kind::Primitive: return "a value of type " + nrbf::PrimitiveName(v.type);
        case Value::Kind::Object: break;
    }
    // A reference can name an id that the graph does not hold, so the result is tested before use.
    const nrbf::Object* o = graph.Find(v.object);
    if (!o) return "a missing object";
    if (o->AsString()) return "a string";
    if (o->AsArray()) return "an array";
    // Strings and arrays have been dealt with above, so a class object is what remains.
    return "an object of class " + o->AsClass()->layout->name;
}

// Indexes of a class's members by our names, looked up once per layout.
template <size_t N>
class MemberIndex {
public:
    explicit MemberIndex(const std::array<std::string_view, N>& names) : names_(names) {}
    const std::array<int, N>& For(const ClassLayout& layout) {
        // Objects with the same layout reuse the found indexes. The layout is recognized by its
        // address, so a change of layout costs a new lookup but gives no wrong index. At treats a
        // negative index as an absent member.
        if (&layout != layout_) {
            layout_ = &layout;
            for (size_t i = 0; i < N; ++i) index_[i] = layout.Find(names_[i]);
        }
        // Refers to the cache itself, which the next call with another layout overwrites; use the
        // indexes before asking again.
        return index_;
    }

private:
    std::array<std::string_view, N> names_;
    const ClassLayout* layout_ = nullptr;
    std::array<int, N> index_{};
};

// Fills one record from one graph, which must outlive it. A failed check leaves its text in error_
// and passes false up to Run, which adds the name of the record member.
class Decoder {
public:
    explicit Decoder(const nrbf::Graph& graph) : graph_(graph) {}

    DecodeResult Run() {
        DecodeResult result;
        const ClassObject* root = graph_.Root()->AsClass();
        // Only the class name is compared, not the library, so a different library version does
        // not stop the load.
        if (root->layout->name != "PlayerSaveData") {
            result.error = "the stream holds a " + root->layout->name + ", not a PlayerSaveData";
            return result;
        }
        // Finds a member's place in the table by name, for streams whose order differs. The keys
        // view the table's own string literals.
        static const std::unordered_map<std::string_view, size_t> byName = [] {
            std::unordered_map<std::string_view, size_t> m;
            for (size_t i = 0; i < kPlayerSaveDataFields.size(); ++i) m.emplace(kPlayerSaveDataFields[i].name, i);
            return m;
        }();

        // Starts from zeros, not from the construction values: PlayerGold missing from the stream
        // loads as 0, not 3.
        PlayerSaveData data = PlayerSaveData::Zeroed();
        const auto& names = root->layout->memberNames;
        for (size_t i = 0; i < names.size(); ++i) {
            size_t field = i;
            // With the table's own order, position i matches at once and no search is needed. If a
            // stream lacks Avatar, position 8 holds totalWin_1, which the map then finds at 9.
            if (field >= kPlayerSaveDataFields.size() || kPlayerSaveDataFields[field].name != names[i]) {
                auto it = byName.find(names[i]);
                if (it == byName.end()) continue;  // a member of a later version, or of none we know
                field = it->second;
            }
            member_ = kPlayerSaveDataFields[field].name;
            const Value& v = root->values[i];
            // The member's type selects the Decode overload, which writes straight into data.
            // After a failure the half-filled record is discarded, since result.data is set only
            // at the end.
            const bool ok = std::visit([&](auto m) { return Decode(v, data.*m); }, kPlayerSaveDataFields[field].member);
            if (!ok) {
                result.error = "member " + std::string(member_) + " of PlayerSaveData: " + error_;
                return result;
            }
        }
        result.data = std::move(data);
        result.droppedEntries = dropped_;
        return result;
    }

private:
    const nrbf::Graph& graph_;
    std::string_view member_;
    std::string error_;
    int32_t dropped_ = 0;
    // Card lists already made, by position in the graph, so that shared lists stay shared.
    std::vector<std::shared_ptr<std::vector<int32_t>>> cardGroups_ = std::vector<std::shared_ptr<std::vector<int32_t>>>(graph_.Objects().size());
    // The Move decoder uses these positions as i[0] to i[4], so the order matters. The same goes
    // for the tables below.
    MemberIndex<5> moveMembers_{{"_moveType", "_baseColumn", "_targetColumn", "_cardGroup", "_isLastCardOpened"}};
    MemberIndex<4> taskMembers_{
        {"<Id>k__BackingField", "<CurrentProgress>k__BackingField", "<Date>k__BackingField", "<TaskType>k__BackingField"}};
    MemberIndex<2> listMembers_{{"_items", "_size"}};
    MemberIndex<1> enumMembers_{{"value__"}};

    // Returns false so that a caller can record the text and give up in one statement.
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }
    bool Expected(const Value& v, std::string_view what) {
        return Fail("holds " + Describe(graph_, v) + " where " + std::string(what) + " belongs");
    }
    const Value* At(const ClassObject& o, int index) const {
        // nullptr stands for an absent member, whether the layout lacks the name or the object has
        // too few values.
        return index >= 0 && static_cast<size_t>(index) < o.values.size() ? &o.values[static_cast<size_t>(index)] : nullptr;
    }

    // The type must match exactly: an Int64 in an Int32 member is refused, not converted. The
    // error text is built only on a mismatch.
    bool Primitive(const Value& v, PrimitiveType t, std::string_view what) { return v.Is(t) || Expected(v, what); }
    bool Decode(const Value& v, int32_t& out) {
        if (!Primitive(v, PrimitiveType::Int32, "an Int32")) return false;
        out = v.AsInt32();
        return true;
    }
    bool Decode(const Value& v, int64_t& out) {
        if (!Primitive(v, PrimitiveType::Int64, "an Int64")) return false;
        out = v.AsInt64();
        return true;
    }
    bool Decode(const Value& v, float& out) {
        if (!Primitive(v, PrimitiveType::Single, "a Single")) return false;
        out = v.AsSingle();
        return true;
    }
    bool Decode(const Value& v, bool& out) {
        if (!Primitive(v, PrimitiveType::Boolean, "a Boolean")) return false;
        out = v.AsBoolean();
        return true;
    }
    bool Decode(const Value& v, DateTime& out) {
        if (!Primitive(v, PrimitiveType::DateTime, "a DateTime")) return false;
        // The low 62 bits hold the ticks and the top two the kind, so the kind is masked off
        // before the range test.
        const auto ticks = static_cast<int64_t>(v.bits & 0x3FFF'FFFF'FFFF'FFFFull);
        if (ticks > DateTime::MaxTicks) return Fail("holds a date past the year 9999");
        // The fourth kind is a local time in the hour repeated when summer time ends.
        const auto kind = static_cast<uint8_t>(v.bits >> 62);
        out = DateTime{ticks, kind == 3 ? DateTimeKind::Local : static_cast<DateTimeKind>(kind)};
        return true;
    }
    bool Decode(const Value& v, std::string& out) {
        // A .NET string can be null; here it loads as an empty string.
        if (v.IsNull()) {
            out.clear();
            return true;
        }
        const nrbf::Object* o = v.kind == Value::Kind::Object ? graph_.Find(v.object) : nullptr;
        if (!o || !o->AsString()) return Expected(v, "a string");
        out = *o->AsString();
        return true;
    }

    // An Int32 array object of the given rank with zero lower bounds, or nullptr.
    const ArrayObject* IntArray(const Value& v, size_t rank) const {
        const nrbf::Object* o = v.kind == Value::Kind::Object ? graph_.Find(v.object) : nullptr;
        const ArrayObject* a = o ? o->AsArray() : nullptr;
        if (!a || a->lengths.size() != rank || a->elementType != TypeRef::Primitive(PrimitiveType::Int32)) return nullptr;
        // The offset shapes are let in as well, because the loop below refuses any lower bound
        // other than zero, and such an array is then read like a plain one.
        const bool shapeFits = rank == 1 ? (a->shape == nrbf::ArrayShape::Single || a->shape == nrbf::ArrayShape::SingleOffset)
                                         : (a->shape == nrbf::ArrayShape::Rectangular || a->shape == nrbf::ArrayShape::RectangularOffset);
        if (!shapeFits) return nullptr;
        for (int32_t bound : a->lowerBounds)
            if (bound != 0) return nullptr;
        return a;
    }
    // count must not exceed the stored primitives. Callers pass that very number or a list size
    // already compared with it.
    static void CopyInts(const ArrayObject& a, size_t count, std::vector<int32_t>& out) {
        out.resize(count);
        for (size_t i = 0; i < count; ++i) out[i] = static_cast<int32_t>(static_cast<uint32_t>(a.primitives[i]));
    }

    bool Decode(const Value& v, std::vector<int32_t>& out) {
        out.clear();
        // A null array loads as an empty vector. No particular length is asked for here;
        // GameStorageIsWellFormed judges that.
        if (v.IsNull()) return true;
        const ArrayObject* a = IntArray(v, 1);
        if (!a) return Expected(v, "an Int32 array");
        CopyInts(*a, a->primitives.size(), out);
        return true;
    }
    bool Decode(const Value& v, IntGrid& out) {
        out = IntGrid{};
        if (v.IsNull()) return true;
        const ArrayObject* a = IntArray(v, 2);
        if (!a) return Expected(v, "a two-dimensional Int32 array");
        out.rows = a->lengths[0];
        out.cols = a->lengths[1];
        CopyInts(*a, a->primitives.size(), out.values);
        return true;
    }

    // A list object of the named element type: its element array and count.
    bool List(const Value& v, std::string_view element, const ClassObject*& list, const nrbf::Object*& items, int32_t& size) {
        // The outputs are cleared first, so a null reference succeeds as an empty list: both
        // pointers null and size 0.
        list = nullptr;
        items = nullptr;
        size = 0;
        if (v.IsNull()) return true;
        const nrbf::Object* o = v.kind == Value::Kind::Object ? graph_.Find(v.object) : nullptr;
        list = o ? o->AsClass() : nullptr;
        if (!list || ListElement(list->layout->name) != element) return Expected(v, "a list of " + std::string(element));
        const auto& index = listMembers_.For(*list->layout);
        // A list without a size member counts as empty.
        if (const Value* s = At(*list, index[1])) {
            if (!s->Is(PrimitiveType::Int32)) return Fail("holds a list whose size is " + Describe(graph_, *s));
            size = s->AsInt32();
        }
        if (size < 0) return Fail("holds a list of negative size " + std::to_string(size));
        const Value* itemsValue = At(*list, index[0]);
        // A missing element array is accepted only for size 0, so a caller that gets no items
        // knows there is nothing to read.
        if (!itemsValue || itemsValue->IsNull()) {
            if (size != 0) return Fail("holds a list of " + std::to_string(size) + " elements without an element array");
            return true;
        }
        items = itemsValue->kind == Value::Kind::Object ? graph_.Find(itemsValue->object) : nullptr;
        if (!items || !items->AsArray() || items->AsArray()->lengths.size() != 1)
            return Fail("holds a list whose elements are " + Describe(graph_, *itemsValue));
        // Whether size fits the array is left to the callers, since numbers and references are
        // kept in different vectors.
        return true;
    }

    // The class object a list element or member refers to, checked by class name.
    const ClassObject* ClassOf(const Value& v, std::string_view name) const {
        const nrbf::Object* o = v.kind == Value::Kind::Object ? graph_.Find(v.object) : nullptr;
        const ClassObject* c = o ? o->AsClass() : nullptr;
        // nullptr covers a null value, a primitive, an unknown id and a class of another name; the
        // caller words the error.
        return c && c->layout->name == name ? c : nullptr;
    }

    template <typename E>
    bool Enum(const Value* v, std::string_view name, E& out) {
        out = E{};
        // An absent member gives the enum's zero value, but one that is present must be an object
        // of the named class.
        if (!v) return true;
        const ClassObject* c = ClassOf(*v, name);
        if (!c) return Expected(*v, "a " + std::string(name));
        int32_t raw = 0;
        if (const Value* inner = At(*c, enumMembers_.For(*c->layout)[0])) {
            if (!inner->Is(PrimitiveType::Int32)) return Expected(*inner, "an Int32 " + std::string(name));
            raw = inner->AsInt32();
        }
        out = static_cast<E>(raw);
        return true;
    }

    // Members of an element record, each optional.
    template <typename T>
    bool Optional(const Value* v, T& out) {
        // Reset first, so that an absent member reads as zero even if out held something before.
        out = T{};
        return !v || Decode(*v, out);
    }

    bool CardGroup(const Value* v, std::shared_ptr<std::vector<int32_t>>& out) {
        out = nullptr;
        if (!v || v->IsNull()) return true;
        const nrbf::Object* object = v->kind == Value::Kind::Object ? graph_.Find(v->object) : nullptr;
        // Points at the slot for this object in cardGroups_. A filled slot means that an earlier
        // move has decoded the same list, and this move then gets the same pointer.
        std::shared_ptr<std::vector<int32_t>>* made = object ? &cardGroups_[graph_.PositionOf(*object)] : nullptr;
        if (made && *made) {
            out = *made;
            return true;
        }
        const ClassObject* list = nullptr;
        const nrbf::Object* items = nullptr;
        int32_t size = 0;
        if (!List(*v, "System.Int32", list, items, size)) return false;
        auto cards = std::make_shared<std::vector<int32_t>>();
        if (items) {
            // The array is wrapped in a reference again so that IntArray can check its rank,
            // element type and bounds.
            const ArrayObject* a = IntArray(Value::Ref(items->id), 1);
            if (!a) return Fail("holds a card list whose elements are not Int32");
            if (static_cast<size_t>(size) > a->primitives.size()) return Fail("holds a card list larger than its element array");
            // Copies only the used part: a size of 5 in an array of 8 gives five cards and leaves
            // out the padding.
            CopyInts(*a, static_cast<size_t>(size), *cards);
        }
        *made = cards;  // List() has checked that the value is a list object
        out = std::move(cards);
        return true;
    }

    template <typename T, typename Element>
    bool Elements(const Value& v, std::string_view name, std::vector<T>& out, Element element) {
        out.clear();
        const ClassObject* list = nullptr;
        const nrbf::Object* items = nullptr;
        int32_t size = 0;
        if (!List(v, name, list, items, size)) return false;
        if (!items) return true;
        const ArrayObject& a = *items->AsArray();
        // A primitive array keeps its content in primitives, not in elements, so it is refused
        // before elements is read.
        if (a.elementType.binaryType == nrbf::BinaryType::Primitive)
            return Fail("holds a list of " + std::string(name) + " whose elements are primitives");
        if (static_cast<size_t>(size) > a.elements.size())
            return Fail("holds a list of " + std::string(name) + " larger than its element array");
        out.reserve(static_cast<size_t>(size));
        for (size_t i = 0; i < static_cast<size_t>(size); ++i) {
            const Value& e = a.elements[i];
            if (e.IsNull()) {  // nothing can use an empty entry
                // A list of size 3 with one null entry gives two items and adds 1 to the count
                // that Run returns as droppedEntries.
                ++dropped_;
                continue;
            }
            const ClassObject* c = ClassOf(e, name);
            if (!c) return Expected(e, "a " + std::string(name));
            T item;
            // The callback has already recorded its error, so false is passed on as it is.
            if (!element(*c, item)) return false;
            out.push_back(std::move(item));
        }
        return true;
    }

    bool Decode(const Value& v, std::vector<Move>& out) {
        return Elements(v, "Move", out, [this](const ClassObject& c, Move& m) {
            const auto& i = moveMembers_.For(*c.layout);
            // The chain stops at the first member that fails, so error_ describes that one.
            return Enum(At(c, i[0]), "MoveType", m._moveType) && Optional(At(c, i[1]), m._baseColumn) &&
                   Optional(At(c, i[2]), m._targetColumn) && CardGroup(At(c, i[3]), m._cardGroup) &&
                   Optional(At(c, i[4]), m._isLastCardOpened);
        });
    }

    bool Decode(const Value& v, std::vector<Task>& out) {
        return Elements(v, "Task", out, [this](const ClassObject& c, Task& t) {
            const auto& i = taskMembers_.For(*c.layout);
            // Collected in locals first, because the Task is built from the four values in one
            // constructor call.
            int32_t id = 0, progress = 0;
            DateTime date;
            TaskType type{};
            if (!Optional(At(c, i[0]), id) || !Optional(At(c, i[1]), progress) || !Optional(At(c, i[2]), date) ||
                !Enum(At(c, i[3]), "TaskType", type))
                return false;
            t = Task(id, progress, date, type);
            return true;
        });
    }
};

}  // namespace

std::vector<uint8_t> EncodePlayerSaveData(const PlayerSaveData& data) { return Encoder().Run(data); }

DecodeResult DecodePlayerSaveData(std::span<const uint8_t> bytes) {
    nrbf::ReadResult read = nrbf::Read(bytes);
    // Bytes that do not parse give the reader's error and no record.
    if (!read.graph) return {std::nullopt, read.error};
    // The record gets copies of the strings and numbers, so it does not depend on the graph, which
    // ends with this function.
    return Decoder(*read.graph).Run();
}

}  // namespace spider

#pragma once
// The .NET binary object stream (MS-NRBF): a small object model, a reader hardened for
// outside input, and a writer that lays the stream out as .NET's BinaryFormatter does.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace spider::nrbf {

enum class PrimitiveType : uint8_t {
    Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9,
    SByte = 10, Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16,
    Null = 17, String = 18,
};

enum class BinaryType : uint8_t {
    Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4,
    ObjectArray = 5, StringArray = 6, PrimitiveArray = 7,
};

enum class ArrayShape : uint8_t {
    Single = 0, Jagged = 1, Rectangular = 2, SingleOffset = 3, JaggedOffset = 4, RectangularOffset = 5,
};

// "Int32", "DateTime" and so on, for messages.
std::string PrimitiveName(PrimitiveType t);

// The declared type of a class member or of an array's elements.
struct TypeRef {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray only
    std::string className;                           // SystemClass and Class only
    std::string library;                             // Class only: the library's name

    static TypeRef Primitive(PrimitiveType t) { return {BinaryType::Primitive, t, {}, {}}; }
    static TypeRef PrimitiveArray(PrimitiveType t) { return {BinaryType::PrimitiveArray, t, {}, {}}; }
    static TypeRef String() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
    static TypeRef Object() { return {BinaryType::Object, PrimitiveType::Int32, {}, {}}; }
    static TypeRef ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}}; }
    static TypeRef StringArray() { return {BinaryType::StringArray, PrimitiveType::Int32, {}, {}}; }
    static TypeRef SystemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}}; }
    static TypeRef Class(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
    }
    bool operator==(const TypeRef&) const = default;
};

using ObjectId = int32_t;

// A member or element value: null, a primitive, or an object of the graph.
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Object };

    uint64_t bits = 0;     // Primitive: the value, zero-extended (Char: the code point)
    ObjectId object = 0;   // Object: its id in the graph
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::Null;

    static Value Null() { return {}; }
    static Value Ref(ObjectId id) { return {0, id, Kind::Object, PrimitiveType::Null}; }
    static Value Prim(PrimitiveType t, uint64_t bits) { return {bits, 0, Kind::Primitive, t}; }
    static Value Boolean(bool v) { return Prim(PrimitiveType::Boolean, v ? 1 : 0); }
    static Value Int32(int32_t v) { return Prim(PrimitiveType::Int32, static_cast<uint32_t>(v)); }
    static Value Int64(int64_t v) { return Prim(PrimitiveType::Int64, static_cast<uint64_t>(v)); }
    static Value Single(float v);
    static Value DateTime(uint64_t binary) { return Prim(PrimitiveType::DateTime, binary); }

    bool IsNull() const { return kind == Kind::Null; }
    bool Is(PrimitiveType t) const { return kind == Kind::Primitive && type == t; }
    int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
    int64_t AsInt64() const { return static_cast<int64_t>(bits); }
    float AsSingle() const;
    bool AsBoolean() const { return bits != 0; }
};

// A class's name, library and members, shared by every object of that layout.
struct ClassLayout {
    std::string name;
    std::string library;  // empty: a system class
    std::vector<std::string> memberNames;
    std::vector<TypeRef> memberTypes;  // empty when the stream gave no member types
    bool hasTypes = true;

    // The index of a member, or -1.
    int Find(std::string_view member) const;
};

struct ClassObject {
    std::shared_ptr<const ClassLayout> layout;
    std::vector<Value> values;  // one per member, in layout order
    // Written inline where it is used rather than referred to by id, as value types
    // (enumerations, structures) are.
    bool inlineValue = false;

    // The value of a member, or nullptr when the layout lacks it.
    const Value* Member(std::string_view name) const;
};

struct ArrayObject {
    ArrayShape shape = ArrayShape::Single;
    std::vector<int32_t> lengths;      // one per dimension
    std::vector<int32_t> lowerBounds;  // the offset shapes only
    TypeRef elementType;
    std::vector<uint64_t> primitives;  // primitive element type: the values, row-major
    std::vector<Value> elements;       // any other element type
};

struct Object {
    ObjectId id = 0;
    std::variant<ClassObject, ArrayObject, std::string> body;

    const ClassObject* AsClass() const { return std::get_if<ClassObject>(&body); }
    const ArrayObject* AsArray() const { return std::get_if<ArrayObject>(&body); }
    const std::string* AsString() const { return std::get_if<std::string>(&body); }
};

class Graph {
public:
    ObjectId root = 0;

    // Adds an object; false when the id is taken.
    bool Add(ObjectId id, std::variant<ClassObject, ArrayObject, std::string> body);
    const Object* Find(ObjectId id) const;
    Object* Find(ObjectId id);
    const Object* Root() const { return Find(root); }
    const std::vector<Object>& Objects() const { return objects_; }
    // The position of an object of this graph in Objects().
    size_t PositionOf(const Object& o) const { return static_cast<size_t>(&o - objects_.data()); }
    void Reserve(size_t n);

private:
    std::vector<Object> objects_;
    // Position plus one of each id's object (0: none). Stream ids are small numbers of either
    // sign, so most are found by index; the rest, kept bounded by the object count, by hashing.
    std::vector<uint32_t> positive_, negative_;
    std::unordered_map<ObjectId, uint32_t> sparse_;
};

struct ReadResult {
    std::optional<Graph> graph;
    std::string error;  // why the bytes are not a stream, when graph is empty
};

// Reads one stream. Every length and count is checked against the bytes left and against
// fixed limits, so damaged or hostile input gives an error, never a crash or a huge allocation.
ReadResult Read(std::span<const uint8_t> bytes);

// Writes the graph from its root: each object once, numbered in the order it is first met,
// objects queued breadth-first, libraries just before first use, the first object of a
// layout with member names and types and later ones by reference to it, runs of null
// elements collapsed. Strings and inline values are written where they are used.
// Throws std::invalid_argument on a graph that cannot be written (a dangling id, a value
// that does not fit its declared type).
std::vector<uint8_t> Write(const Graph& graph);

}  // namespace spider::nrbf

/*
 * Tests both directions of the binary object stream format: Write turns a Graph into bytes and
 * Read turns bytes into a Graph or an error text. Valid data starts from Everything, whose graph
 * is written, read back and compared through Describe, which ignores object ids. Damaged data is
 * put together record by record with Bytes, or made by cutting and flipping the stream written for
 * Everything. Smaller graphs check sharing, cycles and the inputs that Write must refuse with an
 * exception.
 */
#include "platform/nrbf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace spider::nrbf {
namespace {

// Hand-made streams, byte by byte.
class Bytes {
public:
    // Like the other appending methods, returns the object itself, so that a stream reads as one
    // chain of calls.
    Bytes& u8(uint8_t v) {
        b_.push_back(v);
        return *this;
    }
    Bytes& i32(int32_t v) {
        // Lowest byte first. The cast to unsigned comes before the shift so that negative values
        // split into their two's complement bytes: -1 gives four times 0xFF.
        for (int i = 0; i < 4; ++i) b_.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // A string is its length in bytes, not characters, followed by its UTF-8 bytes.
    Bytes& str(const std::string& s) {
        size_t n = s.size();
        // The length goes out seven bits at a time, lowest first, with the high bit set while more
        // follow: 300 becomes 0xAC 0x02. The test stands at the end of the loop so that an empty
        // string still writes its one zero byte.
        do {
            uint8_t c = n & 0x7F;
            n >>= 7;
            b_.push_back(n ? (c | 0x80) : c);
        } while (n);
        b_.insert(b_.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& raw(std::initializer_list<uint8_t> v) {
        b_.insert(b_.end(), v);
        return *this;
    }
    // Record type 0 and four numbers, 17 bytes in all. The root id may name an object that the
    // stream does not hold, which some damaged cases rely on.
    Bytes& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    // The default id 2 is the one that intClass refers to, so this record has to come before it;
    // another id makes the reference dangle.
    Bytes& library(int32_t id = 2, const std::string& name = "Lib") { return u8(12).i32(id).str(name); }
    // ClassWithMembersAndTypes with one Int32 member "a" of library 2.
    Bytes& intClass(int32_t id, const std::string& name = "C") {
        // Stops after the library id. The caller must append the member's value, as in
        // intClass(1).i32(5), or the stream ends or continues in the middle of an object.
        return u8(5).i32(id).str(name).i32(1).str("a").u8(0).u8(8).i32(2);
    }
    // The message end record, without which a stream counts as truncated.
    Bytes& end() { return u8(11); }
    std::vector<uint8_t> bytes() const { return b_; }

private:
    std::vector<uint8_t> b_;
};

// Names and types are matched by position, so both lists need the same length. The layout is
// shared by pointer, so several objects can use one.
std::shared_ptr<const ClassLayout> Layout(std::string name, std::string library, std::vector<std::string> names,
                                          std::vector<TypeRef> types) {
    auto l = std::make_shared<ClassLayout>();
    l->name = std::move(name);
    l->library = std::move(library);
    l->memberNames = std::move(names);
    l->memberTypes = std::move(types);
    return l;
}

// Gives an array without content. The caller fills primitives when the element type is primitive
// and elements otherwise, in a number that agrees with the product of the lengths, and adds
// lowerBounds for an offset array.
ArrayObject Array(ArrayShape shape, std::vector<int32_t> lengths, TypeRef element) {
    ArrayObject a;
    a.shape = shape;
    a.lengths = std::move(lengths);
    a.elementType = std::move(element);
    return a;
}

// The length of the object array in Everything, 519, summed in the order its elements are pushed:
// four single values, 255 nulls, one reference, 256 nulls, three values. Change it together with
// those pushes; the layout test also finds the array by this length.
constexpr int32_t kObjects = 4 + 255 + 1 + 256 + 3;

// A graph with one of everything the format carries.
Graph Everything() {
    Graph g;
    const std::string lib = "Lib, Version=1.0.0.0";
    auto point = Layout("Point", lib, {"x", "y"}, {TypeRef::Primitive(PrimitiveType::Int16), TypeRef::Primitive(PrimitiveType::Int16)});
    // This layout has no member types (the final false), so the types can come only from the
    // values themselves.
    auto loose = std::make_shared<const ClassLayout>(ClassLayout{"Loose", lib, {"p", "q"}, {}, false});
    // The 27 names, the 27 types and the 27 values added at the end of this function match by
    // position; a new member must go into all three lists at the same place.
    auto root = Layout("Root", lib,
                       {"b", "u8", "c", "d", "i16", "i32", "i64", "s8", "f", "span", "when", "u16", "u32", "u64", "text", "again",
                        "point", "ints", "objects", "strings", "grid", "jagged", "offset", "loose", "points", "self", "none"},
                       {TypeRef::Primitive(PrimitiveType::Boolean), TypeRef::Primitive(PrimitiveType::Byte),
                        TypeRef::Primitive(PrimitiveType::Char), TypeRef::Primitive(PrimitiveType::Double),
                        TypeRef::Primitive(PrimitiveType::Int16), TypeRef::Primitive(PrimitiveType::Int32),
                        TypeRef::Primitive(PrimitiveType::Int64), TypeRef::Primitive(PrimitiveType::SByte),
                        TypeRef::Primitive(PrimitiveType::Single), TypeRef::Primitive(PrimitiveType::TimeSpan),
                        TypeRef::Primitive(PrimitiveType::DateTime), TypeRef::Primitive(PrimitiveType::UInt16),
                        TypeRef::Primitive(PrimitiveType::UInt32), TypeRef::Primitive(PrimitiveType::UInt64), TypeRef::String(),
                        TypeRef::String(), TypeRef::Class("Point", lib), TypeRef::PrimitiveArray(PrimitiveType::Int32),
                        TypeRef::ObjectArray(), TypeRef::StringArray(), TypeRef::SystemClass("System.Int64[,]"),
                        TypeRef::SystemClass("System.Int32[][]"), TypeRef::SystemClass("System.Byte[*]"),
                        TypeRef::Class("Loose", lib), TypeRef::Class("Point[]", lib), TypeRef::Object(), TypeRef::Object()});
    // The é takes two bytes in UTF-8, so this string of five characters has a length of six.
    // Several members and arrays refer to it, which exercises references to strings.
    g.Add(2, std::string("h\xc3\xa9llo"));
    // The final true marks an inline value, which is written out wherever it is used. Primitives
    // are held as bit patterns: 0xFFFF is the Int16 -1.
    g.Add(3, ClassObject{point, {Value::Prim(PrimitiveType::Int16, 0xFFFF), Value::Prim(PrimitiveType::Int16, 7)}, true});
    ArrayObject ints = Array(ArrayShape::Single, {3}, TypeRef::Primitive(PrimitiveType::Int32));
    ints.primitives = {1, 0xFFFFFFFF, 3};
    g.Add(4, std::move(ints));
    // Null runs of every length class, a string written inline, a boxed primitive, a reference.
    ArrayObject objects = Array(ArrayShape::Single, {kObjects}, TypeRef::Object());
    std::vector<Value>& e = objects.elements;
    e.push_back(Value::Ref(2));
    e.push_back(Value::Null());
    e.push_back(Value::Int32(9));
    e.push_back(Value::Int64(-9));
    // 255 is the longest run whose count fits in one byte; the run of 256 further down is the
    // shortest that needs the wider record.
    e.insert(e.end(), 255, Value::Null());
    // The array holds a reference to itself. It also keeps the two null runs apart, which would
    // otherwise merge into one of 511.
    e.push_back(Value::Ref(5));
    e.insert(e.end(), 256, Value::Null());
    e.push_back(Value::Ref(4));
    e.push_back(Value::Ref(3));
    e.push_back(Value::Boolean(true));
    g.Add(5, std::move(objects));
    ArrayObject strings = Array(ArrayShape::Single, {3}, TypeRef::String());
    // Refers to string 6 before it is added. References are only ids, so the order of the Add
    // calls does not matter as long as every id exists when the graph is written.
    strings.elements = {Value::Ref(6), Value::Null(), Value::Ref(2)};
    g.Add(6, std::string(""));
    g.Add(7, std::move(strings));
    ArrayObject grid = Array(ArrayShape::Rectangular, {2, 3}, TypeRef::Primitive(PrimitiveType::Int64));
    // The values of both dimensions lie in one flat list, 2 * 3 = 6 of them. The last is the bit
    // pattern of the smallest Int64.
    grid.primitives = {1, 2, 3, 4, 5, 0x8000000000000000ull};
    g.Add(8, std::move(grid));
    ArrayObject jagged = Array(ArrayShape::Jagged, {2}, TypeRef::PrimitiveArray(PrimitiveType::Int32));
    jagged.elements = {Value::Ref(4), Value::Null()};
    g.Add(9, std::move(jagged));
    ArrayObject offset = Array(ArrayShape::SingleOffset, {2}, TypeRef::Primitive(PrimitiveType::Byte));
    // With a lower bound of 5 the two elements have the indices 5 and 6.
    offset.lowerBounds = {5};
    offset.primitives = {0xAB, 0xCD};
    g.Add(10, std::move(offset));
    g.Add(11, ClassObject{loose, {Value::Prim(PrimitiveType::Double, 0x400921FB54442D18ull), Value::Ref(2)}, false});
    ArrayObject points = Array(ArrayShape::Single, {2}, TypeRef::Class("Point", lib));
    // The same inline value twice, so it is written twice instead of being referred to.
    points.elements = {Value::Ref(3), Value::Ref(3)};
    g.Add(12, std::move(points));
    // Many values sit at the edge of their type, such as INT64_MIN and 65535, so that a wrong
    // width or sign shows. The member "self" refers to the root's own id and closes a cycle.
    g.Add(1, ClassObject{root,
                         {Value::Boolean(true), Value::Prim(PrimitiveType::Byte, 200), Value::Prim(PrimitiveType::Char, 0x20AC),
                          Value::Prim(PrimitiveType::Double, 0x3FF8000000000000ull), Value::Prim(PrimitiveType::Int16, 0x8001),
                          Value::Int32(-123456), Value::Int64(INT64_MIN), Value::Prim(PrimitiveType::SByte, 0x80), Value::Single(-2.5f),
                          Value::Prim(PrimitiveType::TimeSpan, 36000000000ull), Value::DateTime(0x88DC43FCBF4BC000ull),
                          Value::Prim(PrimitiveType::UInt16, 65535), Value::Prim(PrimitiveType::UInt32, 0xFFFFFFFFu),
                          Value::Prim(PrimitiveType::UInt64, ~0ull), Value::Ref(2), Value::Ref(2), Value::Ref(3), Value::Ref(4),
                          Value::Ref(5), Value::Ref(7), Value::Ref(8), Value::Ref(9), Value::Ref(10), Value::Ref(11), Value::Ref(12),
                          Value::Ref(1), Value::Null()},
                         false});
    g.root = 1;
    return g;
}

// A graph as text, following references from the root so that ids do not matter.
class Describer {
public:
    explicit Describer(const Graph& g) : g_(g) {}
    std::string operator()() { return Object(g_.root); }

private:
    const Graph& g_;
    // Maps an object's id to its number in order of first visit. Two graphs of the same shape are
    // walked in the same order and so get equal numbers, whatever their ids.
    std::map<ObjectId, int> seen_;

    std::string Val(const Value& v) {
        switch (v.kind) {
            case Value::Kind::Null: return "null";
            // Prints the type beside the raw bits, since equal bits under different types are
            // different values.
            case Value::Kind::Primitive: return "p" + std::to_string(static_cast<int>(v.type)) + ":" + std::to_string(v.bits);
            case Value::Kind::Object: return Object(v.object);
        }
        return "?";
    }
    static std::string Type(const TypeRef& t) {
        return std::to_string(static_cast<int>(t.binaryType)) + "/" + std::to_string(static_cast<int>(t.primitive)) + "/" +
               t.className + "/" + t.library;
    }
    std::string Object(ObjectId id) {
        const nrbf::Object* o = g_.Find(id);
        // A dangling reference becomes text, so the comparison fails with something readable
        // instead of a null access.
        if (!o) return "<missing>";
        // Strings are described by content and get no number, so the text does not show whether
        // two members share one string object.
        if (const std::string* s = o->AsString()) return "'" + *s + "'";
        const ClassObject* c = o->AsClass();
        // Inline values get no number: one object used four times in the source comes back as four
        // objects, and numbering them would make equal graphs look different.
        if (!(c && c->inlineValue)) {
            // The object is numbered before its members are described, so a reference back to it
            // ends the recursion: the first object gets 0, and meeting it again prints "@0".
            auto [it, fresh] = seen_.try_emplace(id, static_cast<int>(seen_.size()));
            if (!fresh) return "@" + std::to_string(it->second);
        }
        std::string out;
        if (c) {
            out = c->layout->name + "<" + c->layout->library + ">" + (c->layout->hasTypes ? "" : "untyped") + "{";
            for (size_t i = 0; i < c->values.size(); ++i) {
                out += c->layout->memberNames[i] + ":";
                // An untyped layout has an empty memberTypes list, which must not be indexed.
                if (c->layout->hasTypes) out += Type(c->layout->memberTypes[i]) + "=";
                out += Val(c->values[i]) + ",";
            }
            return out + "}";
        }
        const ArrayObject* a = o->AsArray();
        out = "array" + std::to_string(static_cast<int>(a->shape)) + " " + Type(a->elementType) + " [";
        for (int32_t n : a->lengths) out += std::to_string(n) + ",";
        out += "] from [";
        for (int32_t n : a->lowerBounds) out += std::to_string(n) + ",";
        out += "] ";
        // An array fills one of these two lists, so printing both in turn covers either sort.
        for (uint64_t p : a->primitives) out += std::to_string(p) + ",";
        for (const Value& v : a->elements) out += Val(v) + ",";
        return out;
    }
};

std::string Describe(const Graph& g) { return Describer(g)(); }

TEST(NrbfTest, EverythingRoundTrips) {
    const Graph g = Everything();
    const std::vector<uint8_t> bytes = Write(g);
    ReadResult read = Read(bytes);
    // Fatal on failure, since the lines below dereference the graph.
    ASSERT_TRUE(read.graph) << read.error;
    EXPECT_EQ(Describe(*read.graph), Describe(g));
    // What we read we write back unchanged.
    EXPECT_EQ(Write(*read.graph), bytes);
}

// Where `needle` first occurs in `bytes`.
size_t Find(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& needle) {
    auto it = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
    return it == bytes.end() ? std::string::npos : static_cast<size_t>(it - bytes.begin());
}

TEST(NrbfTest, WriterLaysOutRecordsAsDotNetDoes) {
    const std::vector<uint8_t> bytes = Write(Everything());
    // Header: root 1, header -1, version 1.0; then the library, numbered from the same count.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 17),
              Bytes().header(1).bytes());
    // The header fills bytes 0 to 16, so byte 17 is the type of the next record, and byte 18 the
    // low byte of its id.
    EXPECT_EQ(bytes[17], 12);
    EXPECT_EQ(bytes[18], 2);

    // Null runs: one as ObjectNull, up to 255 as ObjectNullMultiple256, more as ObjectNullMultiple.
    // The object array starts with the string (a reference: written before as a member).
    std::vector<uint8_t> objects;
    size_t at = std::string::npos;
    // The writer picks the array's id, so the ids from 1 to 39 are tried in turn until a record of
    // type 16 with the right id and length is found.
    for (int32_t id = 1; id < 40 && at == std::string::npos; ++id) {
        objects = Bytes().u8(16).i32(id).i32(kObjects).bytes();
        at = Find(bytes, objects);
    }
    ASSERT_NE(at, std::string::npos) << "no ArraySingleObject of the expected length";
    // From here p steps over the elements one record at a time, each step being the size of the
    // record just checked.
    size_t p = at + objects.size();
    EXPECT_EQ(bytes[p], 9) << "the string, met before, is a reference";
    // A reference is its type byte and a four-byte id.
    p += 5;
    EXPECT_EQ(bytes[p], 10) << "a single null";
    p += 1;
    EXPECT_EQ(bytes[p], 8) << "a boxed Int32";
    // A boxed value is the record type, the primitive type and the value: 1 + 1 + 4 bytes for an
    // Int32, and 1 + 1 + 8 for the Int64 after it.
    p += 6;
    EXPECT_EQ(bytes[p], 8) << "a boxed Int64";
    p += 10;
    EXPECT_EQ(bytes[p], 13);
    EXPECT_EQ(bytes[p + 1], 255);
    // The short null run is two bytes, type and count, and the reference after it five.
    p += 2 + 5;  // and the reference to the array itself
    EXPECT_EQ(bytes[p], 14);
    // The wide run holds its count in four bytes, lowest first, so 256 is 0, 1, 0, 0.
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + static_cast<long>(p) + 1, bytes.begin() + static_cast<long>(p) + 5)),
              (std::vector<uint8_t>{0, 1, 0, 0}));

    // The inline value's layout is written once; its second use refers back to it.
    ReadResult read = Read(bytes);
    ASSERT_TRUE(read.graph);
    int points = 0;
    for (const Object& o : read.graph->Objects())
        if (o.AsClass() && o.AsClass()->layout->name == "Point") {
            ++points;
            // Negative ids keep inline values, which have no id of their own in the stream, apart
            // from objects numbered by it.
            EXPECT_LT(o.id, 0) << "inline values carry negative ids";
            EXPECT_TRUE(o.AsClass()->inlineValue);
        }
    EXPECT_EQ(points, 4) << "written where used: the root member, the object array and twice in the Point array";
}

TEST(NrbfTest, SharedObjectsAreWrittenOnceAndReferred) {
    auto layout = Layout("Pair", "Lib", {"a", "b"}, {TypeRef::Object(), TypeRef::Object()});
    Graph g;
    ArrayObject shared = Array(ArrayShape::Single, {1}, TypeRef::Primitive(PrimitiveType::Int32));
    shared.primitives = {42};
    g.Add(7, std::move(shared));
    g.Add(3, ClassObject{layout, {Value::Ref(7), Value::Ref(7)}, false});
    g.root = 3;
    ReadResult read = Read(Write(g));
    ASSERT_TRUE(read.graph) << read.error;
    const ClassObject* root = read.graph->Root()->AsClass();
    ASSERT_EQ(root->values.size(), 2u);
    // Compares the two ids with each other and not with 7, as only the sharing matters here.
    EXPECT_EQ(root->values[0].object, root->values[1].object);
    // The pair and the one array; a second copy of the array would make three.
    EXPECT_EQ(read.graph->Objects().size(), 2u);
}

TEST(NrbfTest, CyclesAreKeptAsReferences) {
    auto layout = Layout("Node", "Lib", {"next"}, {TypeRef::Class("Node", "Lib")});
    Graph g;
    g.Add(1, ClassObject{layout, {Value::Ref(2)}, false});
    g.Add(2, ClassObject{layout, {Value::Ref(1)}, false});
    g.root = 1;
    ReadResult read = Read(Write(g));
    ASSERT_TRUE(read.graph) << read.error;
    // Goes from the root to the second object by its reference, then checks that this one leads
    // back to the root.
    const Object* second = read.graph->Find(read.graph->Root()->AsClass()->values[0].object);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->AsClass()->values[0].object, read.graph->root);
}

TEST(NrbfTest, WriterRefusesGraphsThatCannotBeWritten) {
    auto layout = Layout("C", "Lib", {"a"}, {TypeRef::Primitive(PrimitiveType::Int32)});
    // A member of type Object accepts any reference, so in the cases using this layout the fault
    // lies in what is referred to.
    auto loose = Layout("D", "Lib", {"a"}, {TypeRef::Object()});
    struct Case {
        const char* name;
        // Each graph is built on demand by a function. The lambdas hold the layouts by reference,
        // which is enough because they run before the test returns.
        std::function<Graph()> make;
    };
    const Case cases[] = {
        {"no root", [] { return Graph{}; }},
        {"primitive member holding another type",
         [&] {
             Graph g;
             g.Add(1, ClassObject{layout, {Value::Int64(1)}, false});
             g.root = 1;
             return g;
         }},
        {"dangling reference",
         [&] {
             Graph g;
             g.Add(1, ClassObject{loose, {Value::Ref(99)}, false});
             g.root = 1;
             return g;
         }},
        {"array whose values disagree with its lengths",
         [&] {
             Graph g;
             ArrayObject a = Array(ArrayShape::Rectangular, {2, 2}, TypeRef::Primitive(PrimitiveType::Int32));
             // Lengths of 2 by 2 need four values, and there are three.
             a.primitives = {1, 2, 3};
             g.Add(2, std::move(a));
             g.Add(1, ClassObject{loose, {Value::Ref(2)}, false});
             g.root = 1;
             return g;
         }},
    };
    for (const Case& c : cases) EXPECT_THROW(Write(c.make()), std::invalid_argument) << c.name;
}

TEST(NrbfTest, DamagedStreamsGiveAnError) {
    // The undamaged stream must read first. It shows that the pieces most cases are built from are
    // well formed, so an error below comes from the change the case makes.
    const auto valid = Bytes().header().library().intClass(1).i32(5).end().bytes();
    ASSERT_TRUE(Read(valid).graph) << Read(valid).error;

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // A part of the expected message, so that a case cannot pass by failing for another
        // reason.
        const char* error;
    };
    // Lengths are chosen to hit one check each. The prefix 0xFF 0x01 means 255 bytes where two are
    // left; four 0xFF and 0x0F give 2^32 - 1. Three dimensions of 0x10000 multiply to 2^48, which
    // would wrap to 0 in 32 bits. The two arrays of 2^20 + 1 elements fail by their sum of
    // 2,097,154, with a message of its own.
    const std::vector<Case> cases = {
        {"empty", {}, "truncated"},
        {"not a stream", Bytes().u8(0x7B).raw({'"', 'a', '"'}).bytes(), "not a binary object stream"},
        {"other version", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).bytes(), "unsupported stream version"},
        {"no message end", Bytes().header().library().intClass(1).i32(5).bytes(), "truncated"},
        {"truncated value", Bytes().header().library().intClass(1).raw({5, 0}).bytes(), "truncated"},
        {"unknown record type", Bytes().header().library().u8(0x13).bytes(), "unknown record type 19"},
        {"method call record", Bytes().header().u8(21).bytes(), "unknown record type 21"},
        {"second header", Bytes().header().header().bytes(), "out of place"},
        {"reference at the top level", Bytes().header().u8(9).i32(1).end().bytes(), "out of place"},
        {"null run in a class member",
         Bytes().header().library().u8(5).i32(1).str("C").i32(1).str("o").u8(2).i32(2).u8(13).u8(2).end().bytes(), "out of place"},
        {"array inside an object",
         Bytes().header().library().u8(5).i32(1).str("C").i32(1).str("o").u8(2).i32(2).u8(15).i32(3).i32(0).u8(8).end().bytes(),
         "array record inside an object"},
        {"root missing", Bytes().header(9).library().intClass(1).i32(5).end().bytes(), "root object 9 is missing"},
        {"root a string", Bytes().header(1).u8(6).i32(1).str("x").end().bytes(), "not a class object"},
        {"dangling reference",
         Bytes().header().library().u8(5).i32(1).str("C").i32(1).str("o").u8(2).i32(2).u8(9).i32(77).end().bytes(),
         "reference to missing object 77"},
        {"reference to id 0",
         Bytes().header().library().u8(5).i32(1).str("C").i32(1).str("o").u8(2).i32(2).u8(9).i32(0).end().bytes(), "id 0"},
        {"duplicate object id", Bytes().header().library().intClass(1).i32(5).u8(6).i32(1).str("x").end().bytes(),
         "duplicate object id 1"},
        {"object id 0", Bytes().header(0).library().intClass(0).i32(5).end().bytes(), "invalid object id 0"},
        {"duplicate library", Bytes().header().library().library().bytes(), "duplicate library id 2"},
        {"unknown library", Bytes().header().library(3).intClass(1).i32(5).end().bytes(), "unknown library id 2"},
        {"unknown layout", Bytes().header().library().u8(1).i32(1).i32(50).end().bytes(), "class layout 50 not defined"},
        {"string longer than the stream", Bytes().header().u8(6).i32(1).raw({0xFF, 0x01}).raw({'a', 'b'}).bytes(),
         "exceeds the bytes left"},
        {"string length of six bytes", Bytes().header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}).bytes(),
         "string length out of range"},
        {"string length past 2^31", Bytes().header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}).bytes(),
         "string length out of range"},
        {"negative member count", Bytes().header().library().u8(5).i32(1).str("C").i32(-1).bytes(), "negative member count"},
        {"member count past the stream", Bytes().header().library().u8(5).i32(1).str("C").i32(1'000'000).bytes(),
         "member count 1000000 exceeds the bytes left"},
        {"invalid member type", Bytes().header().library().u8(5).i32(1).str("C").i32(1).str("a").u8(9).bytes(),
         "invalid member type 9"},
        {"invalid primitive type", Bytes().header().library().u8(5).i32(1).str("C").i32(1).str("a").u8(0).u8(4).bytes(),
         "invalid primitive type 4"},
        {"string as a primitive", Bytes().header().library().u8(5).i32(1).str("C").i32(1).str("a").u8(0).u8(18).bytes(),
         "invalid primitive type 18"},
        {"decimal member", Bytes().header().library().u8(5).i32(1).str("C").i32(1).str("a").u8(0).u8(5).i32(2).str("1.5").end().bytes(),
         "unsupported primitive type Decimal"},
        {"malformed character",
         Bytes().header().library().u8(5).i32(1).str("C").i32(1).str("a").u8(0).u8(3).i32(2).u8(0xFF).end().bytes(),
         "malformed character"},
        {"negative primitive array length", Bytes().header().u8(15).i32(1).i32(-4).u8(8).end().bytes(), "negative array length -4"},
        {"huge primitive array", Bytes().header().u8(15).i32(1).i32(0x7FFFFFFF).u8(8).end().bytes(), "more elements"},
        {"primitive array past the stream", Bytes().header().u8(15).i32(1).i32(1000).u8(8).i32(1).end().bytes(),
         "exceeds the bytes left"},
        {"huge object array of nulls", Bytes().header().u8(16).i32(1).i32(0x40000000).u8(14).i32(0x40000000).end().bytes(),
         "more elements"},
        {"arrays adding up past the limit",
         Bytes()
             .header()
             .u8(16).i32(2).i32((1 << 20) + 1).u8(14).i32((1 << 20) + 1)
             .u8(16).i32(3).i32((1 << 20) + 1).u8(14).i32((1 << 20) + 1)
             .end()
             .bytes(),
         "more array elements"},
        {"null run past the array", Bytes().header().u8(16).i32(1).i32(3).u8(13).u8(4).end().bytes(), "null run past the end"},
        {"empty null run", Bytes().header().u8(16).i32(1).i32(3).u8(13).u8(0).end().bytes(), "null run of length 0"},
        {"rank 0", Bytes().header().u8(7).i32(1).u8(2).i32(0).bytes(), "invalid array rank 0"},
        {"rank 33", Bytes().header().u8(7).i32(1).u8(2).i32(33).bytes(), "invalid array rank 33"},
        {"single array of rank 2", Bytes().header().u8(7).i32(1).u8(0).i32(2).bytes(), "invalid array rank 2"},
        {"invalid array shape", Bytes().header().u8(7).i32(1).u8(6).i32(1).bytes(), "invalid array shape 6"},
        {"rectangular lengths multiplying past the limit",
         Bytes().header().u8(7).i32(1).u8(2).i32(3).i32(0x10000).i32(0x10000).i32(0x10000).u8(0).u8(8).end().bytes(),
         "more elements"},
        {"negative rectangular length", Bytes().header().u8(7).i32(1).u8(2).i32(2).i32(3).i32(-1).bytes(), "negative array length"},
        {"char array", Bytes().header().u8(15).i32(1).i32(1).u8(3).u8('a').end().bytes(), "unsupported array element type Char"},
    };
    for (const Case& c : cases) {
        ReadResult r = Read(c.bytes);
        EXPECT_FALSE(r.graph) << c.name;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(NrbfTest, ObjectsNestedTooDeeplyAreRefused) {
    // Each level an untyped class whose one member is the next level, written inline.
    Bytes b;
    b.header().library();
    // The first object defines the layout, one member "n" without a type, and ends where that
    // member's value is due.
    b.u8(3).i32(1).str("N").i32(1).str("n").i32(2);
    // Each record is a new object that reuses the layout of object 1 and stands as the member
    // value of the one before. With ids up to 199 this makes 199 levels.
    for (int i = 2; i < 200; ++i) b.u8(1).i32(i).i32(1);
    // A null fills the innermost member and the stream is ended properly, so depth is the only
    // thing left to refuse.
    b.u8(10).end();
    ReadResult r = Read(b.bytes());
    EXPECT_FALSE(r.graph);
    EXPECT_NE(r.error.find("nested too deeply"), std::string::npos) << r.error;
}

TEST(NrbfTest, TruncatedAndFlippedStreamsNeverCrash) {
    const std::vector<uint8_t> valid = Write(Everything());
    // The cut stops one byte short of the full stream, so each piece lacks at least the message
    // end and has to be refused.
    for (size_t n = 0; n < valid.size(); ++n) {
        ReadResult r = Read(std::span(valid.data(), n));
        EXPECT_FALSE(r.graph) << "a stream cut at " << n << " bytes";
        EXPECT_FALSE(r.error.empty());
    }
    // Single-byte damage: each must read cleanly or give an error; the sanitizers watch the rest.
    for (size_t i = 0; i < valid.size(); ++i) {
        // Flips the lowest bit, the highest bit or all eight: a byte of 12 becomes 13, 0x8C or
        // 0xF3.
        for (uint8_t flip : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}}) {
            // A fresh copy for each flip, so the damage does not add up.
            std::vector<uint8_t> damaged = valid;
            damaged[i] ^= flip;
            ReadResult r = Read(damaged);
            // Some flips only change a stored number and leave a valid stream, so both outcomes
            // are accepted; failing without a message is not.
            EXPECT_TRUE(r.graph || !r.error.empty());
        }
    }
}

}  // namespace
}  // namespace spider::nrbf

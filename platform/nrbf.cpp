/*
 * Reads and writes .NET's binary object stream, turning bytes into a Graph of class objects,
 * arrays and strings linked by id, and back. Read runs a Reader, which walks the records once,
 * adds each object to the graph and checks references at the end; bad input ends in an error text.
 * Write runs a Writer, which starts at the root, numbers objects as it meets them and queues those
 * whose records come later; a graph it cannot express raises std::invalid_argument. Both sides
 * share the record codes and primitive sizes, so a change to one encoding needs its counterpart
 * changed too.
 */
#include "platform/nrbf.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace spider::nrbf {

namespace {

// These numbers are the bytes in the stream itself: the reader casts a raw byte to this type and
// the writer casts back, so they must not be renumbered.
enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// Limits on what a stream may ask of us. A saved record needs a few thousand elements
// and nests two levels deep; these leave wide room and still bound memory and stack.
constexpr int64_t kMaxElements = int64_t{1} << 21;  // array elements in the whole stream
// ReadRecord and ReadClass call each other for nested objects, so this is what bounds the
// recursion.
constexpr int kMaxDepth = 64;                        // objects written inside objects
// Dimensions of one array; checked before the lengths are read, as the vectors are sized by it.
constexpr int32_t kMaxRank = 32;
constexpr int32_t kMaxMembers = 1 << 16;             // members of one class

// Encoded size of a primitive with a fixed size; 0 for Char, Decimal and the non-values.
size_t FixedSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        // Zero also serves as the refusal: callers turn it into an error, after handling Char
        // apart where they support it.
        default: return 0;
    }
}

// Asked before a raw byte is cast to PrimitiveType: codes 1 to 16 pass except 4, so 0, 4 and 17
// are refused.
bool IsValuePrimitive(uint8_t t) {
    return (t >= 1 && t <= 16 && t != 4);
}

// Just these shapes carry a lower bound per dimension in the stream.
bool IsOffsetShape(ArrayShape s) {
    return s == ArrayShape::SingleOffset || s == ArrayShape::JaggedOffset || s == ArrayShape::RectangularOffset;
}

// ---------------------------------------------------------------------------------------
// Reader

enum class Context { TopLevel, Member, Element };

// A single forward pass over the bytes. Each reading step returns false on failure after Fail has
// stored the message, and callers pass that false straight up. The bytes are borrowed for the run,
// while names and strings are copied out.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // Fills either the graph or the error. On failure the partly built graph stays behind in the
    // reader and is not handed out.
    ReadResult Run() {
        ReadResult result;
        // Object records take some 30 bytes each in a saved record; a guess, not a limit.
        graph_.Reserve(std::min<size_t>(bytes_.size() / 24 + 16, size_t{1} << 16));
        if (!ReadStream()) {
            result.error = error_;
            return result;
        }
        result.graph = std::move(graph_);
        return result;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    std::string error_;
    Graph graph_;
    std::unordered_map<int32_t, std::string> libraries_;
    // Keyed by the id of the object whose record defined the layout; later objects name that id to
    // share it.
    std::unordered_map<int32_t, std::shared_ptr<const ClassLayout>> layouts_;
    // A ring of the last layouts fetched from the map, to spare a hash look-up. Unused entries
    // have key 0 and a null pointer, hence the null test where it is searched.
    std::array<std::pair<int32_t, std::shared_ptr<const ClassLayout>>, 4> recentLayouts_{};
    size_t nextRecent_ = 0;
    std::vector<ObjectId> references_;  // ids named by MemberReference, checked at the end
    // Summed over all arrays of the stream, so many middling arrays meet the same limit as one
    // huge one.
    int64_t elements_ = 0;

    // Keeps the first message, which is closest to the cause. It returns false so that callers can
    // write `return Fail(...)`, and it reports pos_, which is why some callers step back to the
    // record's start first.
    bool Fail(const std::string& message) {
        if (error_.empty()) error_ = message + " (at byte " + std::to_string(pos_) + ")";
        return false;
    }
    // pos_ moves on only after a check against this, so the subtraction does not wrap.
    size_t Left() const { return bytes_.size() - pos_; }

    // Consumes nothing; it only makes sure that n bytes can be read.
    bool Need(size_t n) {
        if (Left() < n) return Fail("truncated stream");
        return true;
    }
    bool U8(uint8_t& v) {
        if (!Need(1)) return false;
        v = bytes_[pos_++];
        return true;
    }
    // The result is zero-extended, not sign-extended: an SByte of -1 comes out as 0xFF. The stream
    // is little-endian, so the bytes 01 02 give 0x0201 on either branch.
    template <size_t N>
    uint64_t Fixed() {  // caller checked Need(N)
        uint64_t v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, bytes_.data() + pos_, N);
        } else {
            for (size_t i = 0; i < N; ++i) v |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
        }
        pos_ += N;
        return v;
    }
    // Turns a run-time size into the fixed-size read. The sizes come from FixedSize, so the
    // default case stands for 8; the caller must have checked the room.
    uint64_t Raw(size_t n) {
        switch (n) {
            case 1: return Fixed<1>();
            case 2: return Fixed<2>();
            case 4: return Fixed<4>();
            default: return Fixed<8>();
        }
    }
    // Keeps the bit pattern, so FF FF FF FF reads as -1.
    bool I32(int32_t& v) {
        if (!Need(4)) return false;
        v = static_cast<int32_t>(static_cast<uint32_t>(Fixed<4>()));
        return true;
    }
    // An I32 that must not be negative, so callers can convert it to size_t; `what` names the
    // quantity in the message.
    bool Count(int32_t& v, const char* what) {
        if (!I32(v)) return false;
        if (v < 0) return Fail(std::string("negative ") + what + " " + std::to_string(v));
        return true;
    }

    // The length comes first, seven bits to a byte with the low bits leading and the top bit set
    // while more follow. AC 02 gives 0x2C + (2 << 7) = 300.
    bool String(std::string& out) {
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            uint8_t b = 0;
            if (!U8(b)) return false;
            // The fifth byte lands at bit 28; allowing it at most 7 keeps the length within 31
            // bits.
            if (i == 4 && b > 0x07) return Fail("string length out of range");
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
            if (i == 4) return Fail("string length out of range");
        }
        // Tested before the copy, so a false length cannot cause a large allocation.
        if (length > Left()) return Fail("string length " + std::to_string(length) + " exceeds the bytes left");
        out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }

    // Yields the raw bits in a uint64_t whatever the type. Char goes its own way because its
    // length varies.
    bool Primitive(PrimitiveType t, uint64_t& out) {
        if (t == PrimitiveType::Char) return Utf8Char(out);
        size_t n = FixedSize(t);
        if (n == 0) return Fail("unsupported primitive type " + PrimitiveName(t));
        if (!Need(n)) return false;
        out = Raw(n);
        return true;
    }

    // Decodes one UTF-8 character to its code point. For E2 82 AC the lead leaves 2, then 2 * 64 +
    // 2 = 0x82, then 0x82 * 64 + 0x2C = 0x20AC.
    bool Utf8Char(uint64_t& out) {
        uint8_t lead = 0;
        if (!U8(lead)) return false;
        // The lead byte's high bits tell how many bytes follow; 4 marks a byte that cannot lead,
        // such as 0x80.
        size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 4;
        if (extra == 4) return Fail("malformed character");
        // The mask shrinks with the length: 0x1F, 0x0F or 0x07 for one, two or three further
        // bytes.
        uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (size_t i = 0; i < extra; ++i) {
            uint8_t b = 0;
            if (!U8(b)) return false;
            if ((b & 0xC0) != 0x80) return Fail("malformed character");
            cp = (cp << 6) | (b & 0x3F);
        }
        out = cp;
        return true;
    }

    // The one place where a stream byte becomes a PrimitiveType, so later code can rely on a code
    // that IsValuePrimitive accepts.
    bool PrimitiveTypeByte(PrimitiveType& out) {
        uint8_t t = 0;
        if (!U8(t)) return false;
        if (!IsValuePrimitive(t)) return Fail("invalid primitive type " + std::to_string(t));
        out = static_cast<PrimitiveType>(t);
        return true;
    }

    // A library has to be defined before it is named, since the name is resolved at once and not
    // at the end as object references are.
    bool Library(const int32_t id, std::string& name) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) return Fail("unknown library id " + std::to_string(id));
        name = it->second;
        return true;
    }

    bool ReadLibrary() {
        int32_t id = 0;
        std::string name;
        if (!I32(id) || !String(name)) return false;
        // emplace leaves an existing entry alone, so a second definition is reported instead of
        // replacing the first.
        if (!libraries_.emplace(id, std::move(name)).second) return Fail("duplicate library id " + std::to_string(id));
        return true;
    }

    // The extra type information that follows a BinaryType.
    bool TypeInfo(uint8_t binaryType, TypeRef& out) {
        // PrimitiveArray is taken as the highest valid code; the test has to come before the cast.
        if (binaryType > static_cast<uint8_t>(BinaryType::PrimitiveArray))
            return Fail("invalid member type " + std::to_string(binaryType));
        out.binaryType = static_cast<BinaryType>(binaryType);
        switch (out.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: return PrimitiveTypeByte(out.primitive);
            case BinaryType::SystemClass: return String(out.className);
            case BinaryType::Class: {
                int32_t library = 0;
                return String(out.className) && I32(library) && Library(library, out.library);
            }
            default: return true;
        }
    }

    // Asked before an object is added. Library ids live in their own map and are not compared.
    // Negative ids pass, as nested value objects carry them.
    bool NewId(ObjectId id) {
        if (id == 0) return Fail("invalid object id 0");
        if (graph_.Find(id)) return Fail("duplicate object id " + std::to_string(id));
        return true;
    }

    // Checks the header, reads records until the end mark, then checks what can be known only once
    // all objects are there: that references have targets and the root is a class object.
    bool ReadStream() {
        uint8_t type = 0;
        if (!U8(type)) return false;
        if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) return Fail("not a binary object stream");
        int32_t root = 0, header = 0, major = 0, minor = 0;
        if (!I32(root) || !I32(header) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0)
            return Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
        // Kept as the stream gives it; the object itself turns up later.
        graph_.root = root;
        for (;;) {
            Value unused;
            int64_t nulls = 0;
            bool end = false;
            // Running out of bytes before the end mark fails inside this call, so the loop ends in
            // either an error or `end`.
            if (!ReadRecord(Context::TopLevel, 0, unused, nulls, end)) return false;
            if (end) break;
        }
        // A reference may point to an object that stands later in the stream, so this cannot be
        // checked while reading.
        for (ObjectId id : references_)
            if (!graph_.Find(id)) return Fail("reference to missing object " + std::to_string(id));
        const Object* rootObject = graph_.Root();
        if (!rootObject) return Fail("the root object " + std::to_string(root) + " is missing");
        if (!rootObject->AsClass()) return Fail("the root object is not a class object");
        return true;
    }

    // Reads one record where the grammar allows it: at the top level an object record or the
    // end; inside an object a value (a nested object, string, primitive, reference or null);
    // in an array also a run of nulls, whose length goes to `nulls`.
    bool ReadRecord(Context context, int depth, Value& out, int64_t& nulls, bool& end) {
        for (;;) {
            const size_t start = pos_;
            uint8_t type = 0;
            if (!U8(type)) return false;
            // Cleared on each round; only the null records set it, so 0 tells ReadArray that a
            // real value came back.
            nulls = 0;
            switch (static_cast<RecordType>(type)) {
                case RecordType::BinaryLibrary:
                    if (!ReadLibrary()) return false;
                    // Goes round the for loop again: a library record gives no value, so the
                    // record after it fills the caller's slot.
                    continue;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes: {
                    ObjectId id = 0;
                    // A class record met anywhere but the top level is a value written in place,
                    // which is what the `nested` flag records for the writer.
                    if (!ReadClass(static_cast<RecordType>(type), depth, context != Context::TopLevel, id)) return false;
                    out = Value::Ref(id);
                    return true;
                }
                case RecordType::BinaryObjectString: {
                    int32_t id = 0;
                    std::string text;
                    if (!I32(id) || !NewId(id) || !String(text)) return false;
                    graph_.Add(id, std::move(text));
                    out = Value::Ref(id);
                    return true;
                }
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    // Arrays stand at the top level and are reached from members by reference.
                    if (context != Context::TopLevel) {
                        pos_ = start;
                        return Fail("array record inside an object");
                    }
                    return ReadArray(static_cast<RecordType>(type), depth);
                case RecordType::SerializedStreamHeader: break;
                // Only the top level may end the stream; inside an object the mark would mean that
                // values are lacking.
                case RecordType::MessageEnd:
                    if (context != Context::TopLevel) break;
                    end = true;
                    return true;
                case RecordType::MemberPrimitiveTyped: {
                    if (context == Context::TopLevel) break;
                    PrimitiveType t{};
                    uint64_t bits = 0;
                    if (!PrimitiveTypeByte(t) || !Primitive(t, bits)) return false;
                    out = Value::Prim(t, bits);
                    return true;
                }
                case RecordType::MemberReference: {
                    if (context == Context::TopLevel) break;
                    int32_t id = 0;
                    if (!I32(id)) return false;
                    if (id == 0) return Fail("reference to object id 0");
                    // The target may not exist yet, so the id is noted for ReadStream's final
                    // check.
                    references_.push_back(id);
                    out = Value::Ref(id);
                    return true;
                }
                case RecordType::ObjectNull:
                    if (context == Context::TopLevel) break;
                    out = Value::Null();
                    nulls = 1;
                    return true;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    // A member takes exactly one value, so a run makes sense only among array
                    // elements.
                    if (context != Context::Element) break;
                    int32_t count = 0;
                    // The short form holds its count in one byte, the long form in four.
                    if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) {
                        uint8_t c = 0;
                        if (!U8(c)) return false;
                        count = c;
                    } else if (!I32(count)) {
                        return false;
                    }
                    // A run of 0 must not get through: ReadArray would take it for a single value
                    // and store one null.
                    if (count < 1) return Fail("null run of length " + std::to_string(count));
                    out = Value::Null();
                    nulls = count;
                    return true;
                }
                default:
                    pos_ = start;
                    return Fail("unknown record type " + std::to_string(type));
            }
            // Every `break` above ends here: a known record in a place that does not allow it.
            // Stepping back makes the error give the position of its type byte.
            pos_ = start;
            return Fail("record type " + std::to_string(type) + " out of place");
        }
    }

    // Reads the layout, or finds one defined earlier, and then the values in the layout's order.
    // `nested` ends up as the object's inlineValue.
    bool ReadClass(RecordType type, int depth, bool nested, ObjectId& id) {
        // Top-level objects have depth 0 and each level of nesting adds 1, so depth 64 still
        // passes and 65 fails.
        if (depth > kMaxDepth) return Fail("objects nested too deeply");
        std::shared_ptr<const ClassLayout> layout;
        if (type == RecordType::ClassWithId) {
            int32_t metadata = 0;
            if (!I32(id) || !I32(metadata)) return false;
            // Records of two or three classes alternate (a move and its type); look there first.
            for (const auto& [recent, cached] : recentLayouts_)
                if (recent == metadata && cached) layout = cached;
            if (!layout) {
                auto it = layouts_.find(metadata);
                if (it == layouts_.end()) return Fail("class layout " + std::to_string(metadata) + " not defined");
                layout = it->second;
                // Overwrites the slots in turn, so the fifth layout fetched takes the place of the
                // first.
                recentLayouts_[nextRecent_++ % recentLayouts_.size()] = {metadata, layout};
            }
            if (!NewId(id)) return false;
        } else {
            auto defined = std::make_shared<ClassLayout>();
            int32_t count = 0;
            if (!I32(id) || !NewId(id) || !String(defined->name) || !Count(count, "member count")) return false;
            // Each name takes at least its length byte, so a count above the bytes left cannot be
            // honest; this bounds the resize below.
            if (count > kMaxMembers || static_cast<size_t>(count) > Left())
                return Fail("member count " + std::to_string(count) + " exceeds the bytes left");
            defined->memberNames.resize(static_cast<size_t>(count));
            for (auto& name : defined->memberNames)
                if (!String(name)) return false;
            defined->hasTypes = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
            if (defined->hasTypes) {
                if (!Need(static_cast<size_t>(count))) return false;
                // The kind bytes of all members stand together, ahead of the extra information.
                // They are set aside here so that TypeInfo can read on from behind them.
                std::vector<uint8_t> kinds(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                           bytes_.begin() + static_cast<std::ptrdiff_t>(pos_) + count);
                pos_ += static_cast<size_t>(count);
                defined->memberTypes.resize(static_cast<size_t>(count));
                for (size_t i = 0; i < kinds.size(); ++i)
                    if (!TypeInfo(kinds[i], defined->memberTypes[i])) return false;
            }
            // The library id closes the description in these two forms; the system forms have none
            // and leave the name empty.
            if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
                int32_t library = 0;
                if (!I32(library) || !Library(library, defined->library)) return false;
            }
            // Registered before the values are read, so an object nested in this one may already
            // reuse the layout.
            layouts_[id] = defined;
            layout = std::move(defined);
        }

        // Every value takes a byte at least.
        if (layout->memberNames.size() > Left()) return Fail("truncated stream");
        // Claim the id before the values: nested objects may follow.
        graph_.Add(id, ClassObject{layout, {}, nested});
        // Collected outside the graph, since reading a nested object adds to the graph and may
        // move the objects it holds.
        std::vector<Value> values(layout->memberNames.size());
        for (size_t i = 0; i < values.size(); ++i) {
            // A member with a declared primitive type is written bare, with no record byte in
            // front; other members come as full records.
            if (layout->hasTypes && layout->memberTypes[i].binaryType == BinaryType::Primitive) {
                PrimitiveType t = layout->memberTypes[i].primitive;
                uint64_t bits = 0;
                if (!Primitive(t, bits)) return false;
                values[i] = Value::Prim(t, bits);
                continue;
            }
            // The Member context refuses null runs and the end mark, so neither result needs a
            // look here.
            int64_t nulls = 0;
            bool end = false;
            if (!ReadRecord(Context::Member, depth + 1, values[i], nulls, end)) return false;
        }
        // Looked up afresh, as an earlier pointer might be stale after nested objects were added.
        std::get<ClassObject>(graph_.Find(id)->body).values = std::move(values);
        return true;
    }

    // The caller has already held n to the limit, so the sum stays far from overflow.
    bool CountElements(int64_t n) {
        elements_ += n;
        if (elements_ > kMaxElements) return Fail("more array elements than a stream may hold");
        return true;
    }

    // Takes the general form, with shape, rank and element type, and the three short forms for one
    // dimension, which imply most of that. Elements go into `primitives` as raw bits or into
    // `elements` as values, depending on the element type.
    bool ReadArray(RecordType type, int depth) {
        ArrayObject array;
        int32_t id = 0;
        if (!I32(id) || !NewId(id)) return false;
        if (type == RecordType::BinaryArray) {
            uint8_t shape = 0;
            int32_t rank = 0;
            if (!U8(shape) || !I32(rank)) return false;
            if (shape > static_cast<uint8_t>(ArrayShape::RectangularOffset)) return Fail("invalid array shape " + std::to_string(shape));
            array.shape = static_cast<ArrayShape>(shape);
            // Jagged arrays count as single here: they have one dimension, whose elements are
            // arrays.
            const bool single = array.shape != ArrayShape::Rectangular && array.shape != ArrayShape::RectangularOffset;
            if (rank < 1 || rank > kMaxRank || (single && rank != 1)) return Fail("invalid array rank " + std::to_string(rank));
            array.lengths.resize(static_cast<size_t>(rank));
            for (auto& length : array.lengths)
                if (!Count(length, "array length")) return false;
            // All the lengths come first and then all the bounds; they do not alternate.
            if (IsOffsetShape(array.shape)) {
                array.lowerBounds.resize(static_cast<size_t>(rank));
                for (auto& bound : array.lowerBounds)
                    if (!I32(bound)) return false;
            }
            uint8_t elementKind = 0;
            if (!U8(elementKind) || !TypeInfo(elementKind, array.elementType)) return false;
        } else {
            int32_t length = 0;
            if (!Count(length, "array length")) return false;
            array.lengths = {length};
            if (type == RecordType::ArraySinglePrimitive) {
                // Int32 is a filler to make a primitive TypeRef; the next line puts in the type
                // from the stream.
                array.elementType = TypeRef::Primitive(PrimitiveType::Int32);
                if (!PrimitiveTypeByte(array.elementType.primitive)) return false;
            } else {
                array.elementType = type == RecordType::ArraySingleString ? TypeRef::String() : TypeRef::Object();
            }
        }

        int64_t total = 1;
        for (int32_t length : array.lengths) {
            // Lengths 3 and 4 give 12 elements, in one flat list. Testing after each factor keeps
            // the product at 2^21 or less before the next 31-bit factor, so it cannot overflow.
            total *= length;
            if (total > kMaxElements) return Fail("array of more elements than a stream may hold");
        }
        if (!CountElements(total)) return false;

        if (array.elementType.binaryType == BinaryType::Primitive) {
            const PrimitiveType t = array.elementType.primitive;
            const size_t size = FixedSize(t);
            // This also refuses Char: its size varies, and the packed form below needs a fixed
            // one.
            if (size == 0) return Fail("unsupported array element type " + PrimitiveName(t));
            // Checks the room for the whole array at once; the reads below do no checks of their
            // own.
            if (static_cast<uint64_t>(total) * size > Left())
                return Fail("array of " + std::to_string(total) + " elements exceeds the bytes left");
            array.primitives.resize(static_cast<size_t>(total));
            // Settles the common size once, outside the loop, instead of choosing again for each
            // element.
            if (size == 4) {
                for (auto& v : array.primitives) v = Fixed<4>();
            } else {
                for (auto& v : array.primitives) v = Raw(size);
            }
            graph_.Add(id, std::move(array));
            return true;
        }

        // Each element takes at least one byte, except inside a null run.
        graph_.Add(id, ArrayObject{});
        // The empty array just added claims the id meanwhile. The reserve is capped by the bytes
        // left, so a claimed million elements with 5 bytes to go reserves 5; null runs can still
        // grow the list past that.
        array.elements.reserve(static_cast<size_t>(std::min<int64_t>(total, static_cast<int64_t>(Left()))));
        while (static_cast<int64_t>(array.elements.size()) < total) {
            Value v;
            int64_t nulls = 0;
            bool end = false;
            if (!ReadRecord(Context::Element, depth + 1, v, nulls, end)) return false;
            // At least 1 here, so a single value fits without a test and only a run can go too
            // far.
            const int64_t left = total - static_cast<int64_t>(array.elements.size());
            if (nulls > left) return Fail("null run past the end of the array");
            if (nulls > 1)
                array.elements.insert(array.elements.end(), static_cast<size_t>(nulls), Value::Null());
            else
                array.elements.push_back(v);
        }
        // Replaces the placeholder, shape and all, after a new look-up, because reading the
        // elements may have moved the objects.
        std::get<ArrayObject>(graph_.Find(id)->body) = std::move(array);
        return true;
    }
};

// ---------------------------------------------------------------------------------------
// Writer

class Writer {
public:
    // Keeps a reference, so the graph must outlive the writer and stay unchanged during Run.
    explicit Writer(const Graph& graph) : graph_(graph) {}

    // Writes the root first and then works through the queue, which grows as records name further
    // objects. Objects that no value reaches from the root are not written. The buffer is moved
    // out, so a writer serves for one run.
    std::vector<uint8_t> Run() {
        const Object* root = graph_.Root();
        if (!root || !root->AsClass()) throw std::invalid_argument("the graph's root is not a class object");
        out_.resize(SizeGuess());
        const int32_t rootId = ++counter_;
        ids_.assign(graph_.Objects().size(), 0);
        ids_[graph_.PositionOf(*root)] = rootId;
        // The root counts as looked up last, so a reference to it met first takes no number.
        previous_ = root;
        U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
        I32(rootId);
        // The header id, which Reader reads without using it, followed by version 1.0, the one
        // that Reader accepts.
        I32(-1);
        I32(1);
        I32(0);
        queue_.push_back({root, rootId});
        // An index and not an iterator, because writing a record may push onto queue_ and move its
        // storage; the entry is copied out for the same reason.
        for (size_t next = 0; next < queue_.size(); ++next) {
            const auto [object, id] = queue_[next];
            if (const ClassObject* c = object->AsClass())
                WriteClass(*c, id);
            else if (const ArrayObject* a = object->AsArray())
                WriteArray(*a, id);
            else
                WriteString(*object->AsString(), id);
        }
        U8(static_cast<uint8_t>(RecordType::MessageEnd));
        // Cuts off the unused room behind the last byte.
        out_.resize(at_);
        return std::move(out_);
    }

private:
    const Graph& graph_;
    std::vector<uint8_t> out_;
    size_t at_ = 0;
    int32_t counter_ = 0;  // ids of objects and libraries come from one count, as .NET's do
    std::vector<int32_t> ids_;  // stream id by position in the graph, 0 until numbered
    const Object* previous_ = nullptr;  // the object looked up last
    // Objects that have a number but whose records come later. Entries are not removed, so the
    // list also tells the order of the top-level records.
    std::vector<std::pair<const Object*, int32_t>> queue_;
    std::unordered_map<std::string, int32_t> libraries_;
    std::vector<std::pair<const ClassLayout*, int32_t>> layouts_;  // written layouts and their record's id

    // The buffer grows ahead of the bytes written: out_[0, at_) is the stream so far.
    void Room(size_t n) {
        // At least doubles, so many small writes cost few copies.
        if (at_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, at_ + n));
    }
    void U8(uint8_t v) {
        Room(1);
        out_[at_++] = v;
    }
    // Writes the low N bytes of v, lowest first; higher bits are dropped.
    template <size_t N>
    void Fixed(uint64_t v) {
        Room(N);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out_.data() + at_, &v, N);
        } else {
            for (size_t i = 0; i < N; ++i) out_[at_ + i] = static_cast<uint8_t>(v >> (8 * i));
        }
        at_ += N;
    }
    void Raw(uint64_t v, size_t n) {
        switch (n) {
            case 1: U8(static_cast<uint8_t>(v)); break;
            case 2: Fixed<2>(v); break;
            case 4: Fixed<4>(v); break;
            default: Fixed<8>(v); break;
        }
    }
    void I32(int32_t v) { Fixed<4>(static_cast<uint32_t>(v)); }
    void String(const std::string& s) {
        // The reader accepts lengths up to 31 bits, and the same bound is kept here.
        if (s.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw std::invalid_argument("string too long");
        auto n = static_cast<uint32_t>(s.size());
        // 300 becomes AC 02: the low seven bits are 0x2C with the top bit set, then 2. The loop
        // runs at least once, so an empty string still gets its zero length byte.
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            U8(n ? (b | 0x80) : b);
        } while (n);
        Room(s.size());
        std::memcpy(out_.data() + at_, s.data(), s.size());
        at_ += s.size();
    }
    // The counterpart of the reader's Primitive. A Char is encoded as UTF-8 from its code point:
    // 0x20AC falls in the three-byte range and gives E2 82 AC.
    void Primitive(PrimitiveType t, uint64_t bits) {
        if (t == PrimitiveType::Char) {
            auto cp = static_cast<uint32_t>(bits);
            if (cp < 0x80) {
                U8(static_cast<uint8_t>(cp));
            } else if (cp < 0x800) {
                U8(static_cast<uint8_t>(0xC0 | (cp >> 6)));
                U8(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
            } else if (cp < 0x10000) {
                U8(static_cast<uint8_t>(0xE0 | (cp >> 12)));
                U8(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
                U8(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
            } else {
                U8(static_cast<uint8_t>(0xF0 | ((cp >> 18) & 0x07)));
                U8(static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
                U8(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
                U8(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
            }
            return;
        }
        const size_t n = FixedSize(t);
        // Reached for Decimal and for Null or String, which have no bare form here.
        if (n == 0) throw std::invalid_argument("cannot write primitive type " + PrimitiveName(t));
        Raw(bits, n);
    }

    // Roughly the stream's size, so that the buffer seldom grows.
    size_t SizeGuess() const {
        // Arrays of large primitives or long class names can exceed the guess; Room then makes up
        // the difference.
        size_t n = 64;
        for (const Object& o : graph_.Objects()) {
            if (const ClassObject* c = o.AsClass())
                n += 10 + 5 * c->values.size();
            else if (const ArrayObject* a = o.AsArray())
                n += 16 + 4 * a->primitives.size() + 5 * a->elements.size();
            else
                n += 10 + o.AsString()->size();
        }
        return n;
    }

    // A dangling id raises an exception here, whereas the reader reports one through its error
    // text.
    const Object& Lookup(ObjectId id) const {
        const Object* o = graph_.Find(id);
        if (!o) throw std::invalid_argument("reference to missing object " + std::to_string(id));
        return *o;
    }

    // Writes a record of its own, so it must be called between records and not halfway through
    // one. An empty name stands for a system class, which names no library.
    void EnsureLibrary(const std::string& name) {
        if (name.empty() || libraries_.count(name)) return;
        const int32_t id = ++counter_;
        libraries_.emplace(name, id);
        U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
        I32(id);
        String(name);
    }

    // Kinds and extra information are two separate runs in a class record, so they are written by
    // two methods; an array calls for one of each.
    void TypeKinds(const std::vector<TypeRef>& types) {
        for (const TypeRef& t : types) U8(static_cast<uint8_t>(t.binaryType));
    }
    void TypeInfo(const TypeRef& t) {
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: U8(static_cast<uint8_t>(t.primitive)); break;
            case BinaryType::SystemClass: String(t.className); break;
            case BinaryType::Class:
                String(t.className);
                // `at` throws if the library has no id yet, so EnsureLibrary must have run for it
                // before the record was begun.
                I32(libraries_.at(t.library));
                break;
            default: break;
        }
    }

    // Tries the pointer first, as objects usually share a layout, and then compares contents, so
    // that equal layouts held apart are still written once. Returns 0 for none, which no record
    // has as its id because the counter is raised before use.
    int32_t WrittenLayout(const ClassLayout& layout) const {
        for (const auto& [written, id] : layouts_) {
            if (written == &layout) return id;
        }
        for (const auto& [written, id] : layouts_) {
            if (written->name == layout.name && written->library == layout.library && written->hasTypes == layout.hasTypes &&
                written->memberNames == layout.memberNames && written->memberTypes == layout.memberTypes)
                return id;
        }
        return 0;
    }

    // The first object of a layout carries the full description; later ones give just the id of
    // that first record. With ids 1 and 5 for two objects of one class, the second is written as
    // ClassWithId, 5, 1.
    void WriteClass(const ClassObject& object, int32_t id) {
        const ClassLayout& layout = *object.layout;
        // Checked before the record is begun, since the loops below index values, names and types
        // side by side.
        if (object.values.size() != layout.memberNames.size() ||
            (layout.hasTypes && layout.memberTypes.size() != layout.memberNames.size()))
            throw std::invalid_argument("object of class " + layout.name + " does not match its layout");
        if (const int32_t metadata = WrittenLayout(layout)) {
            U8(static_cast<uint8_t>(RecordType::ClassWithId));
            I32(id);
            I32(metadata);
        } else {
            // Libraries go out before the first record that names them.
            EnsureLibrary(layout.library);
            if (layout.hasTypes)
                for (const TypeRef& t : layout.memberTypes)
                    if (t.binaryType == BinaryType::Class) EnsureLibrary(t.library);
            // No library name means a system class, and that choice decides whether a library id
            // follows the description.
            const bool system = layout.library.empty();
            RecordType type = layout.hasTypes ? (system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes)
                                              : (system ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers);
            U8(static_cast<uint8_t>(type));
            I32(id);
            String(layout.name);
            I32(static_cast<int32_t>(layout.memberNames.size()));
            for (const std::string& name : layout.memberNames) String(name);
            if (layout.hasTypes) {
                TypeKinds(layout.memberTypes);
                for (const TypeRef& t : layout.memberTypes) TypeInfo(t);
            }
            if (!system) I32(libraries_.at(layout.library));
            // Recorded before the values go out, so an inline value of the same class can refer
            // back to it. The id may be negative when the describing object was itself inline.
            layouts_.emplace_back(&layout, id);
        }

        for (size_t i = 0; i < object.values.size(); ++i) {
            const Value& v = object.values[i];
            if (layout.hasTypes && layout.memberTypes[i].binaryType == BinaryType::Primitive) {
                // A bare value carries no type of its own and would be decoded by the layout's, so
                // the two have to agree.
                if (!v.Is(layout.memberTypes[i].primitive))
                    throw std::invalid_argument("member " + layout.memberNames[i] + " of " + layout.name + " does not hold a value of type " +
                                                PrimitiveName(layout.memberTypes[i].primitive));
                Primitive(v.type, v.bits);
            } else {
                WriteValueRecord(v);
            }
        }
    }

    // A value where a record stands: written inline (strings on first use, inline values),
    // or as a reference to an object queued for later.
    void WriteValueRecord(const Value& v) {
        switch (v.kind) {
            case Value::Kind::Null: U8(static_cast<uint8_t>(RecordType::ObjectNull)); return;
            case Value::Kind::Primitive:
                U8(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
                U8(static_cast<uint8_t>(v.type));
                Primitive(v.type, v.bits);
                return;
            case Value::Kind::Object: break;
        }
        const Object& target = Lookup(v.object);
        // An inline value is written whole wherever it is named, under a new negative id. It
        // enters neither ids_ nor previous_, so it is not referred back to.
        if (const ClassObject* c = target.AsClass(); c && c->inlineValue) {
            WriteClass(*c, -++counter_);
            return;
        }
        // .NET's numbering: every look-up of an object but a repeat of the one before
        // takes a number, even when the object has one already.
        const bool repeat = &target == previous_;
        previous_ = &target;
        // A reference into ids_, which keeps its size after Run has set it up, so the assignment
        // below stores the number for later uses.
        int32_t& id = ids_[graph_.PositionOf(target)];
        if (id) {
            if (!repeat) ++counter_;
            U8(static_cast<uint8_t>(RecordType::MemberReference));
            I32(id);
            return;
        }
        id = ++counter_;
        // A string's first use holds its text in place; classes and arrays are only referred to,
        // and their records follow from the queue.
        if (const std::string* s = target.AsString()) {
            WriteString(*s, id);
            return;
        }
        queue_.push_back({&target, id});
        U8(static_cast<uint8_t>(RecordType::MemberReference));
        I32(id);
    }

    void WriteString(const std::string& s, int32_t id) {
        U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
        I32(id);
        String(s);
    }

    // Picks the shortest form: one null takes 1 byte, runs of 2 to 255 take 2, and longer ones
    // take 5.
    void WriteNulls(size_t run) {
        if (run == 1) {
            U8(static_cast<uint8_t>(RecordType::ObjectNull));
        } else if (run < 256) {
            U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
            U8(static_cast<uint8_t>(run));
        } else {
            U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
            I32(static_cast<int32_t>(run));
        }
    }

    // Uses a short array record where the shape and element type allow it and the general one
    // otherwise, in the field order ReadArray expects.
    void WriteArray(const ArrayObject& array, int32_t id) {
        int64_t total = 1;
        for (int32_t length : array.lengths) total *= length;
        const bool primitive = array.elementType.binaryType == BinaryType::Primitive;
        // The lengths must multiply to the number of stored elements, and an offset shape needs a
        // bound for each dimension; otherwise the stream would not read back.
        if (array.lengths.empty() || total < 0 ||
            static_cast<size_t>(total) != (primitive ? array.primitives.size() : array.elements.size()) ||
            (IsOffsetShape(array.shape) && array.lowerBounds.size() != array.lengths.size()))
            throw std::invalid_argument("array does not match its shape");
        // Has to come before the array's own record, whose type information names the library by
        // id.
        if (array.elementType.binaryType == BinaryType::Class) EnsureLibrary(array.elementType.library);

        const bool single = array.shape == ArrayShape::Single && array.lengths.size() == 1;
        if (single && primitive) {
            U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
            I32(id);
            I32(array.lengths[0]);
            U8(static_cast<uint8_t>(array.elementType.primitive));
        } else if (single && (array.elementType.binaryType == BinaryType::Object || array.elementType.binaryType == BinaryType::String)) {
            U8(static_cast<uint8_t>(array.elementType.binaryType == BinaryType::Object ? RecordType::ArraySingleObject
                                                                                      : RecordType::ArraySingleString));
            I32(id);
            I32(array.lengths[0]);
        } else {
            U8(static_cast<uint8_t>(RecordType::BinaryArray));
            I32(id);
            U8(static_cast<uint8_t>(array.shape));
            I32(static_cast<int32_t>(array.lengths.size()));
            for (int32_t length : array.lengths) I32(length);
            if (IsOffsetShape(array.shape))
                for (int32_t bound : array.lowerBounds) I32(bound);
            U8(static_cast<uint8_t>(array.elementType.binaryType));
            TypeInfo(array.elementType);
        }

        if (primitive) {
            if (FixedSize(array.elementType.primitive) == 4) {
                // Makes room for the whole block at once, so the buffer is grown at most once for
                // it.
                Room(4 * array.primitives.size());
                for (uint64_t bits : array.primitives) Fixed<4>(bits);
            } else {
                for (uint64_t bits : array.primitives) Primitive(array.elementType.primitive, bits);
            }
            return;
        }
        // Neighbouring nulls are folded into one record: for a, null, null, null, b the run is 3
        // and i jumps from 1 to 4.
        for (size_t i = 0; i < array.elements.size();) {
            if (array.elements[i].IsNull()) {
                size_t run = 1;
                while (i + run < array.elements.size() && array.elements[i + run].IsNull()) ++run;
                WriteNulls(run);
                i += run;
            } else {
                WriteValueRecord(array.elements[i]);
                ++i;
            }
        }
    }
};

}  // namespace

std::string PrimitiveName(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean: return "Boolean";
        case PrimitiveType::Byte: return "Byte";
        case PrimitiveType::Char: return "Char";
        case PrimitiveType::Decimal: return "Decimal";
        case PrimitiveType::Double: return "Double";
        case PrimitiveType::Int16: return "Int16";
        case PrimitiveType::Int32: return "Int32";
        case PrimitiveType::Int64: return "Int64";
        case PrimitiveType::SByte: return "SByte";
        case PrimitiveType::Single: return "Single";
        case PrimitiveType::TimeSpan: return "TimeSpan";
        case PrimitiveType::DateTime: return "DateTime";
        case PrimitiveType::UInt16: return "UInt16";
        case PrimitiveType::UInt32: return "UInt32";
        case PrimitiveType::UInt64: return "UInt64";
        case PrimitiveType::Null: return "Null";
        case PrimitiveType::String: return "String";
    }
    // For a value that matches no enumerator; the number still makes the error message useful.
    return "primitive " + std::to_string(static_cast<int>(t));
}

// Stores the float's bit pattern, not its number: 1.0f is held as 0x3F800000, the same form in
// which Primitive reads and writes it.
Value Value::Single(float v) { return Prim(PrimitiveType::Single, std::bit_cast<uint32_t>(v)); }

// Reinterprets the low 32 bits without looking at the type, so the caller has to know that this is
// a Single.
float Value::AsSingle() const { return std::bit_cast<float>(static_cast<uint32_t>(bits)); }

// A linear search; with repeated names the first one wins, and -1 means not found.
int ClassLayout::Find(std::string_view member) const {
    for (size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == member) return static_cast<int>(i);
    return -1;
}

// Gives null when there is no layout, no such name, or no value at that index, as with an object
// whose values are not read yet. The pointer leads into `values` and ends with it.
const Value* ClassObject::Member(std::string_view name) const {
    const int i = layout ? layout->Find(name) : -1;
    return i >= 0 && static_cast<size_t>(i) < values.size() ? &values[static_cast<size_t>(i)] : nullptr;
}

// Stores the object and indexes it by id: small ids in a flat table for each sign, far-off ones in
// a hash map. An id already in use leaves the graph as it was and returns false.
bool Graph::Add(ObjectId id, std::variant<ClassObject, ArrayObject, std::string> body) {
    if (Find(id)) return false;
    // Counted from 1, so that 0 in a table can mean an empty place.
    const auto slot = static_cast<uint32_t>(objects_.size() + 1);
    // Widened before negating, because the lowest 32-bit id has no positive counterpart in 32
    // bits.
    const uint64_t magnitude = id > 0 ? static_cast<uint64_t>(id) : static_cast<uint64_t>(-static_cast<int64_t>(id));
    std::vector<uint32_t>& dense = id > 0 ? positive_ : negative_;
    // Keeps the tables in proportion to the number of objects: as the first object, id 5000
    // exceeds 1024 and goes to the map; as the 2000th, it is below 8000 and goes to the table.
    const uint64_t limit = std::max<uint64_t>(1024, 4 * static_cast<uint64_t>(slot));
    if (magnitude < dense.size()) {
        dense[magnitude] = slot;
    } else if (magnitude < limit) {
        // Doubles where it can, up to the limit. The branch condition puts magnitude + 1 within
        // that limit, so the index below is valid.
        dense.resize(static_cast<size_t>(std::min(limit, std::max<uint64_t>(magnitude + 1, 2 * dense.size()))));
        dense[magnitude] = slot;
    } else {
        sparse_.emplace(id, slot);
    }
    // May move the stored objects, so pointers obtained from Find should not be kept across an
    // Add.
    objects_.push_back(Object{id, std::move(body)});
    return true;
}

const Object* Graph::Find(ObjectId id) const {
    const uint64_t magnitude = id > 0 ? static_cast<uint64_t>(id) : static_cast<uint64_t>(-static_cast<int64_t>(id));
    const std::vector<uint32_t>& dense = id > 0 ? positive_ : negative_;
    if (magnitude < dense.size() && dense[magnitude]) return &objects_[dense[magnitude] - 1];
    // An empty place in the table does not settle it: an id put in the map early stays there even
    // after the table has grown past it.
    if (sparse_.empty()) return nullptr;
    auto it = sparse_.find(id);
    return it == sparse_.end() ? nullptr : &objects_[it->second - 1];
}

// Shares the const look-up; removing const is sound because this overload is called on a graph
// that is not const.
Object* Graph::Find(ObjectId id) { return const_cast<Object*>(std::as_const(*this).Find(id)); }

void Graph::Reserve(size_t n) { objects_.reserve(n); }

// Bad input comes back as the result's error text, so callers check that before using the graph.
ReadResult Read(std::span<const uint8_t> bytes) { return Reader(bytes).Run(); }

// Throws std::invalid_argument when the graph has no class object as root, refers to a missing
// object, or holds values that do not fit their layout.
std::vector<uint8_t> Write(const Graph& graph) { return Writer(graph).Run(); }

}  // namespace spider::nrbf

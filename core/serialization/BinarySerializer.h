#pragma once
// BinarySerializer: writes a record to a file in the library's own typed binary form and reads it
// back. The form carries a magic number, a format version and tagged values of known kinds only
// (bool, int32, int64, float, double, UTF-8 text, lists, records); the shape of a record comes
// from the C++ type being read, never from the file, so reading never creates a type a file
// names. A record lists its members in order:
//
//   struct Save {
//       std::int32_t level = 0;
//       std::vector<std::string> names;
//       template <class Visit> void VisitMembers(Visit& visit) { visit(level); visit(names); }
//   };
//
// A damaged, truncated or foreign file raises BinaryFormatError; a stored length is checked
// against the bytes left before anything is reserved for it, so bad bytes never end in an
// allocation failure. Stateless; any thread for files.

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/serialization/ByteStream.h"

#include "engine/resources/TextAsset.h"

namespace Selvane {

class BinaryFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class DeserializeResultType : std::int32_t {
    FileNotFound = 0,
    FileEmpty = 1,
    Success = 2,
};

template <class T> struct DeserializeResult {
    DeserializeResultType Type = DeserializeResultType::FileNotFound;
    std::optional<T> Data; // set only for Success
};

namespace binary {

inline constexpr std::uint8_t kMagic[4] = {'S', 'L', 'V', 'B'};
inline constexpr std::uint16_t kVersion = 1;
inline constexpr int kMaxDepth = 64;

enum class Tag : std::uint8_t {
    Bool = 1,
    Int32 = 2,
    Int64 = 3,
    Float = 4,
    Double = 5,
    String = 6,
    List = 7,
    Record = 8
};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

// The fewest bytes a stored value of T takes: its tag and its fixed part (a text, list or
// record at least its 32-bit length or member count). Stored counts are checked against it.
template <class T> constexpr std::size_t MinEncodedSize() {
    if constexpr (std::is_same_v<T, bool>)
        return 2;
    else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>)
        return 9;
    else
        return 5; // int32, float, text, list, record
}

class Writer {
public:
    Writer() = default;
    Writer(const Writer&) = delete; // `out` writes into this writer's own bytes

    std::vector<std::uint8_t> bytes;
    core::ByteWriter out{bytes};

    template <class T> void Value(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            Put(Tag::Bool);
            out.Byte(value ? 1 : 0);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            Put(Tag::Int32);
            Raw(static_cast<std::uint32_t>(value));
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            Put(Tag::Int64);
            Raw(static_cast<std::uint64_t>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            Put(Tag::Float);
            Raw(std::bit_cast<std::uint32_t>(value));
        } else if constexpr (std::is_same_v<T, double>) {
            Put(Tag::Double);
            Raw(std::bit_cast<std::uint64_t>(value));
        } else if constexpr (std::is_same_v<T, std::string>) {
            Put(Tag::String);
            Length(value.size());
            out.Bytes(value);
        } else if constexpr (IsVector<T>::value) {
            Put(Tag::List);
            Length(value.size());
            for (const auto& element : value)
                Value(static_cast<const typename T::value_type&>(element));
        } else {
            Put(Tag::Record);
            const std::size_t countAt = bytes.size();
            Raw(std::uint32_t{0});
            std::uint32_t count = 0;
            auto visit = [&](const auto& member) {
                Value(member);
                ++count;
            };
            const_cast<T&>(value).VisitMembers(visit); // writing only reads the members
            for (std::size_t i = 0; i < sizeof(count); ++i)
                bytes[countAt + i] = static_cast<std::uint8_t>((count >> (8 * i)) & 0xff);
        }
    }

    void Header() {
        // One byte at a time: g++ 12 at -O3 misreads a range insert into an empty vector as an
        // overflow (-Wstringop-overflow).
        for (const std::uint8_t byte : kMagic)
            bytes.push_back(byte);
        bytes.push_back(static_cast<std::uint8_t>(kVersion & 0xff));
        bytes.push_back(static_cast<std::uint8_t>(kVersion >> 8));
    }

private:
    void Put(Tag tag) { out.Byte(static_cast<std::uint8_t>(tag)); }
    void Length(std::size_t length) {
        out.Length<BinaryFormatError>(length, "BinarySerializer: a text or list is too long to write");
    }
    template <class U> void Raw(U value) { out.Raw(value); }
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes)
        : m_bytes(bytes),
          m_in(bytes, "BinarySerializer: the data ends too early (truncated)",
               "BinarySerializer: a stored length is larger than the rest of the data can hold") {}

    void Header() {
        if (m_bytes.size() < 6 || std::memcmp(m_bytes.data(), kMagic, 4) != 0)
            throw BinaryFormatError("BinarySerializer: not a serialized record (bad magic number)");
        const auto version = static_cast<std::uint16_t>(m_bytes[4] | (m_bytes[5] << 8));
        if (version != kVersion)
            throw BinaryFormatError("BinarySerializer: unsupported format version");
        m_in.Seek(6);
    }
    void End() const {
        if (m_in.Remaining() != 0)
            throw BinaryFormatError("BinarySerializer: unexpected bytes after the record");
    }

    template <class T> void Value(T& value, int depth = 0) {
        if (depth > kMaxDepth)
            throw BinaryFormatError("BinarySerializer: records nested too deeply");
        if constexpr (std::is_same_v<T, bool>) {
            Expect(Tag::Bool);
            const std::uint8_t b = Byte();
            if (b > 1)
                throw BinaryFormatError("BinarySerializer: bad boolean value");
            value = b == 1;
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            Expect(Tag::Int32);
            value = static_cast<std::int32_t>(Raw<std::uint32_t>());
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            Expect(Tag::Int64);
            value = static_cast<std::int64_t>(Raw<std::uint64_t>());
        } else if constexpr (std::is_same_v<T, float>) {
            Expect(Tag::Float);
            value = std::bit_cast<float>(Raw<std::uint32_t>());
        } else if constexpr (std::is_same_v<T, double>) {
            Expect(Tag::Double);
            value = std::bit_cast<double>(Raw<std::uint64_t>());
        } else if constexpr (std::is_same_v<T, std::string>) {
            Expect(Tag::String);
            value = m_in.Text(m_in.Length(1));
        } else if constexpr (IsVector<T>::value) {
            using Element = typename T::value_type;
            Expect(Tag::List);
            const std::size_t count = m_in.Length(MinEncodedSize<Element>());
            value.clear();
            value.reserve(m_in.template Reservable<Element>(count));
            for (std::size_t i = 0; i < count; ++i) {
                Element element{};
                Value(element, depth + 1);
                value.push_back(std::move(element));
            }
        } else {
            Expect(Tag::Record);
            const std::uint32_t count = Raw<std::uint32_t>();
            std::uint32_t read = 0;
            auto visit = [&](auto& member) {
                if (read == count)
                    throw BinaryFormatError("BinarySerializer: the record has fewer members than its type");
                Value(member, depth + 1);
                ++read;
            };
            value.VisitMembers(visit);
            if (read != count)
                throw BinaryFormatError("BinarySerializer: the record has more members than its type");
        }
    }

private:
    std::uint8_t Byte() { return m_in.Byte(); }
    template <class U> U Raw() { return m_in.template Raw<U>(); }
    void Expect(Tag tag) {
        const std::uint8_t found = Byte();
        if (found < static_cast<std::uint8_t>(Tag::Bool) || found > static_cast<std::uint8_t>(Tag::Record))
            throw BinaryFormatError("BinarySerializer: unknown value tag");
        if (found != static_cast<std::uint8_t>(tag))
            throw BinaryFormatError("BinarySerializer: value of another kind than the record's member");
    }

    std::span<const std::uint8_t> m_bytes;
    core::ByteReader<BinaryFormatError> m_in;
};

} // namespace binary

class BinarySerializer {
public:
    BinarySerializer() = delete;

    template <class T> static std::vector<std::uint8_t> ToBytes(const T& record) {
        binary::Writer writer;
        writer.Header();
        writer.Value(record);
        return std::move(writer.bytes);
    }
    template <class T> static T FromBytes(std::span<const std::uint8_t> bytes) {
        binary::Reader reader(bytes);
        reader.Header();
        T record{};
        reader.Value(record);
        reader.End();
        return record;
    }

    // Creates or replaces the file (atomically: the old content stays if writing fails).
    template <class T> static void Serialize(const T& record, const std::filesystem::path& fileName) {
        WriteFile(fileName, ToBytes(record));
    }
    // FileNotFound and FileEmpty leave the file untouched; a damaged file raises BinaryFormatError.
    template <class T> static DeserializeResult<T> Deserialize(const std::filesystem::path& fileName) {
        DeserializeResult<T> result;
        const auto state = Probe(fileName);
        if (state != DeserializeResultType::Success) {
            result.Type = state;
            return result;
        }
        const std::vector<std::uint8_t> bytes = ReadFile(fileName);
        result.Data = FromBytes<T>(bytes);
        result.Type = DeserializeResultType::Success;
        return result;
    }
    template <class T> static DeserializeResult<T> Deserialize(const engine::TextAsset& textAsset) {
        DeserializeResult<T> result;
        result.Data = FromBytes<T>(textAsset.bytes());
        result.Type = DeserializeResultType::Success;
        return result;
    }

private:
    static DeserializeResultType Probe(const std::filesystem::path& fileName);
    static std::vector<std::uint8_t> ReadFile(const std::filesystem::path& fileName);
    static void WriteFile(const std::filesystem::path& fileName, const std::vector<std::uint8_t>& bytes);
};

} // namespace Selvane

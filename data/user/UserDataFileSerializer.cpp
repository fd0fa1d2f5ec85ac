/*
 * Converts a player record to a compact little-endian byte form and back, guarded by a CRC-32 at
 * the end. The layout is magic, version, a flag byte, the four plain fields, the optional sections
 * and the check value. ToBytes works out the exact size first and Writer then fills that buffer,
 * so ElementSize and Writer::Element must change together. FromBytes tests the magic, check value,
 * version and flags before it builds a record, and reports bad content as UserDataFormatError.
 * Sections travel as they are, without comparison to their schemas, and the in-memory fields are
 * not written.
 */
#include "data/user/UserDataFileSerializer.h"

#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

#include "core/serialization/ByteStream.h"
#include "engine/storage/File.h"
#include "engine/storage/FileReplacer.h"

namespace DudirIvazidazi::PlayerData {
namespace {

constexpr std::uint8_t kMagic[4] = {'U', 'D', 'R', 'F'};
// A bit in the flag byte. It keeps a record without sections apart from one whose section map is
// empty: the first writes nothing more, the second writes a count of 0.
constexpr std::uint8_t kHasSections = 1;

// The element tags, in the order of DataValue's alternatives plus one.
enum class ElementTag : std::uint8_t { Bool = 1, Int32 = 2, Int64 = 3, Float = 4, Double = 5, String = 6 };

} // namespace

// Matches the ordinary byte-by-byte CRC-32 for any length; the wide step only saves time. The
// tables are built once, on the first call. Empty input gives 0.
std::uint32_t UserDataFileSerializer::CheckValue(std::span<const std::uint8_t> bytes) {
    // CRC-32 (the zlib one), eight bytes a step through eight derived tables.
    static const std::array<std::array<std::uint32_t, 256>, 8> tables = [] {
        std::array<std::array<std::uint32_t, 256>, 8> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Runs one byte value through eight single-bit steps, lowest bit first, using the
            // reflected form of the polynomial.
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        // t[k][i] is the effect of byte i followed by k zero bytes, derived from the table before
        // it. This lets the main loop look up eight bytes separately and combine them with XOR.
        for (std::size_t k = 1; k < 8; ++k)
            for (std::size_t i = 0; i < 256; ++i)
                t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu];
        return t;
    }();
    // Builds the number from single bytes, so it needs no alignment and gives the same result on
    // any byte order.
    const auto word = [](const std::uint8_t* at) {
        return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
               static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
    };
    std::uint32_t crc = 0xFFFFFFFFu;
    const std::uint8_t* at = bytes.data();
    std::size_t left = bytes.size();
    // Takes whole groups of eight and leaves the rest to the loop below: 21 bytes make two steps
    // here and five single ones there.
    for (; left >= 8; left -= 8, at += 8) {
        // The running value is folded into the first four bytes only. The first byte has seven
        // more after it in the step and so uses tables[7]; the last has none and uses tables[0].
        const std::uint32_t low = word(at) ^ crc;
        const std::uint32_t high = word(at + 4);
        crc = tables[7][low & 0xFFu] ^ tables[6][(low >> 8) & 0xFFu] ^ tables[5][(low >> 16) & 0xFFu] ^
              tables[4][low >> 24] ^ tables[3][high & 0xFFu] ^ tables[2][(high >> 8) & 0xFFu] ^
              tables[1][(high >> 16) & 0xFFu] ^ tables[0][high >> 24];
    }
    for (; left > 0; --left, ++at)
        crc = tables[0][(crc ^ *at) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

namespace {

constexpr const char* kTruncated = "Player data: the file ends too early";
constexpr const char* kCountTooLarge =
    "Player data: a stored count or length is larger than the rest of the file can hold";

// Writes into a buffer sized beforehand (see EncodedSize): each value is a store or a copy
// (the format is little-endian, as the machines this runs on; others store byte by byte).
class Writer {
public:
    // Borrows the buffer and does not know its end; the caller must have sized it for everything
    // that will be written.
    explicit Writer(std::uint8_t* at) : m_at(at) {}

    std::uint8_t* At() const { return m_at; }
    void Byte(std::uint8_t value) { *m_at++ = value; }
    // U should be an unsigned type, as the shifting branch works on its bits; signed and floating
    // values are cast before they come here. The number of bytes written is sizeof(U), so the
    // argument's type is part of the format.
    template <class U> void Raw(U value) {
        if constexpr (std::endian::native == std::endian::little) {
            // memcpy is used because m_at is often unaligned, for instance after a one-byte tag.
            std::memcpy(m_at, &value, sizeof(U));
            m_at += sizeof(U);
        } else {
            // Lowest byte first: a 16-bit 0x0102 is written as 02, then 01.
            for (std::size_t i = 0; i < sizeof(U); ++i)
                *m_at++ = static_cast<std::uint8_t>((value >> (8 * i)) & 0xffu);
        }
    }
    void Bool(bool value) { Byte(value ? 1 : 0); }
    void Int32(std::int32_t value) { Raw(static_cast<std::uint32_t>(value)); }
    void Count(std::size_t count) {
        // Lengths are stored in 32 bits; a larger one throws here rather than being cut to its low
        // bits.
        if (count > 0xffffffffu)
            throw UserDataFormatError("Player data: a list or text is too long to write");
        Raw(static_cast<std::uint32_t>(count));
    }
    // Writes an explicit tag number instead of the variant's index, so the order of DataValue's
    // alternatives could change without altering the format. The sizes written here must agree
    // with ElementSize.
    void Element(const DataValue& value) {
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    Byte(static_cast<std::uint8_t>(ElementTag::Bool));
                    Bool(v);
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    Byte(static_cast<std::uint8_t>(ElementTag::Int32));
                    Raw(static_cast<std::uint32_t>(v));
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    Byte(static_cast<std::uint8_t>(ElementTag::Int64));
                    Raw(static_cast<std::uint64_t>(v));
                } else if constexpr (std::is_same_v<T, float>) {
                    Byte(static_cast<std::uint8_t>(ElementTag::Float));
                    // Copies the bit pattern, so a float or double returns exactly as it was,
                    // including negative zero.
                    Raw(std::bit_cast<std::uint32_t>(v));
                } else if constexpr (std::is_same_v<T, double>) {
                    Byte(static_cast<std::uint8_t>(ElementTag::Double));
                    Raw(std::bit_cast<std::uint64_t>(v));
                } else {
                    Byte(static_cast<std::uint8_t>(ElementTag::String));
                    Count(v.size());
                    if (!v.empty())
                        std::memcpy(m_at, v.data(), v.size());
                    m_at += v.size();
                }
            },
            value);
    }

private:
    std::uint8_t* m_at;
};

// The bytes an element takes: its tag and its value.
std::size_t ElementSize(const DataValue& value) {
    // A text takes its tag, a four-byte length and its characters: "abc" needs 1 + 4 + 3 = 8
    // bytes. An int32 needs 5.
    return 1 + std::visit(
                   [](const auto& v) -> std::size_t {
                       using T = std::decay_t<decltype(v)>;
                       if constexpr (std::is_same_v<T, bool>)
                           return 1;
                       else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, float>)
                           return 4;
                       else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>)
                           return 8;
                       else
                           return 4 + v.size();
                   },
                   value);
}

// The counterpart of Writer: values must be taken in the order and widths in which they were
// written, since only list elements carry a tag.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_in(bytes, kTruncated, kCountTooLarge) {}

    std::size_t Remaining() const { return m_in.Remaining(); }
    std::uint8_t Byte() { return m_in.Byte(); }
    template <class U> U Raw() { return m_in.template Raw<U>(); }
    bool Bool() {
        const std::uint8_t value = Byte();
        // Only 0 and 1 are accepted, so any other byte is treated as damage instead of being read
        // as true.
        if (value > 1)
            throw UserDataFormatError("Player data: bad boolean value");
        return value == 1;
    }
    std::int32_t Int32() { return static_cast<std::int32_t>(Raw<std::uint32_t>()); }
    // A count of units that each take at least minBytes, checked against what is left.
    std::size_t Count(std::size_t minBytes) { return m_in.Length(minBytes); }
    template <class T> std::size_t Reservable(std::size_t count) const {
        return m_in.template Reservable<T>(count);
    }
    // The tag selects both the width to read and the alternative to create, so the stored type
    // comes back unchanged. A tag outside the enumerators leaves the switch and reaches the throw.
    DataValue Element() {
        switch (static_cast<ElementTag>(Byte())) {
        case ElementTag::Bool:
            return Bool();
        case ElementTag::Int32:
            return static_cast<std::int32_t>(Raw<std::uint32_t>());
        case ElementTag::Int64:
            return static_cast<std::int64_t>(Raw<std::uint64_t>());
        case ElementTag::Float:
            return std::bit_cast<float>(Raw<std::uint32_t>());
        case ElementTag::Double:
            return std::bit_cast<double>(Raw<std::uint64_t>());
        case ElementTag::String:
            return m_in.Text(Count(1));
        }
        throw UserDataFormatError("Player data: unknown element type");
    }

private:
    core::ByteReader<UserDataFormatError> m_in;
};

// 4 magic bytes, 2 for the version and 1 for the flags make 7.
constexpr std::size_t kHeaderSize = sizeof(kMagic) + 2 + 1;
constexpr std::size_t kCrcSize = 4;
// The smallest element: a tag and a boolean.
constexpr std::size_t kMinElementSize = 2;
// The smallest section: its key and its count.
constexpr std::size_t kMinSectionSize = 8;

} // namespace

// Without sections the result is 7 + 10 + 4 = 21 bytes. With just a GameContent section holding
// one int32 it is 21 + 4 for the section count, 8 for the key and length, and 5 for the element:
// 38 bytes.
std::vector<std::uint8_t> UserDataFileSerializer::ToBytes(const UserData& record) {
    // Sized first, so the record is written in one pass with no growth.
    std::size_t size = kHeaderSize + 1 + 4 + 1 + 4 + kCrcSize;
    if (record.SavedData) {
        size += 4;
        for (const auto& [key, list] : *record.SavedData) {
            size += kMinSectionSize;
            for (const DataValue& element : list)
                size += ElementSize(element);
        }
    }
    std::vector<std::uint8_t> bytes(size);
    std::memcpy(bytes.data(), kMagic, sizeof(kMagic));
    Writer writer(bytes.data() + sizeof(kMagic));
    writer.Raw(kFormatVersion);
    writer.Byte(record.SavedData ? kHasSections : 0);
    writer.Bool(record.TutorialPassed);
    writer.Int32(record.MechanicPassCount);
    writer.Bool(record.ScenarioRandomizer);
    writer.Int32(record.IndexOfCurrectMechanicPlayed);
    if (record.SavedData) {
        writer.Count(record.SavedData->size());
        // The map is ordered by key, so equal records give equal bytes, however their sections
        // were added.
        for (const auto& [key, list] : *record.SavedData) {
            writer.Int32(static_cast<std::int32_t>(key));
            writer.Count(list.size());
            for (const DataValue& element : list)
                writer.Element(element);
        }
    }
    const auto body = static_cast<std::size_t>(writer.At() - bytes.data());
    // Everything but the check value has been written, so the two figures must meet exactly. A
    // difference means the sizing above and the writes have drifted apart, which is a programming
    // error and not bad data.
    if (body + kCrcSize != size)
        throw std::logic_error("Player data: the record's size was reckoned wrong");
    writer.Raw(CheckValue(std::span<const std::uint8_t>(bytes).first(body)));
    return bytes;
}

std::unique_ptr<UserData> UserDataFileSerializer::FromBytes(std::span<const std::uint8_t> bytes) {
    // The length test comes first: it ensures the magic can be compared and that taking the check
    // value's size off the length can't wrap below zero. The least accepted length is 7 + 4 = 11
    // bytes.
    if (bytes.size() < kHeaderSize + kCrcSize || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0)
        throw UserDataFormatError("Player data: not a player data file");
    const std::span<const std::uint8_t> body = bytes.first(bytes.size() - kCrcSize);
    Reader crcReader(bytes.last(kCrcSize));
    // The check value covers everything before it, the magic included, and is compared before any
    // field is interpreted.
    if (crcReader.Raw<std::uint32_t>() != CheckValue(body))
        throw UserDataFormatError("Player data: the file is damaged (check value differs)");

    Reader reader(body.subspan(sizeof(kMagic)));
    const auto version = reader.Raw<std::uint16_t>();
    // Only the exact version is read, so raising kFormatVersion turns away files already written
    // unless their layout gets its own branch here.
    if (version != kFormatVersion)
        throw UserDataFormatError("Player data: unsupported format version");
    const std::uint8_t flags = reader.Byte();
    // An unknown bit could mean extra content that this reader would misplace. Flags of 3 leave 2
    // after the mask and are refused.
    if ((flags & ~kHasSections) != 0)
        throw UserDataFormatError("Player data: unknown format flags");

    auto record = std::make_unique<UserData>();
    record->TutorialPassed = reader.Bool();
    record->MechanicPassCount = reader.Int32();
    record->ScenarioRandomizer = reader.Bool();
    record->IndexOfCurrectMechanicPlayed = reader.Int32();
    if ((flags & kHasSections) == 0) {
        // A new UserData starts with an empty map, so the absence of sections has to be set
        // explicitly.
        record->SavedData.reset();
    } else {
        SectionMap sections;
        const std::size_t sectionCount = reader.Count(kMinSectionSize);
        for (std::size_t s = 0; s < sectionCount; ++s) {
            // The key is not limited to the known sections; an unknown one is kept, and ToBytes
            // writes it out again.
            const auto key = static_cast<UserDataSaved>(reader.Int32());
            const std::size_t count = reader.Count(kMinElementSize);
            ValueList list;
            list.reserve(reader.Reservable<DataValue>(count));
            for (std::size_t i = 0; i < count; ++i)
                list.push_back(reader.Element());
            // emplace refuses a key that is already present, so a repeated section is an error
            // rather than a silent choice between two lists.
            if (!sections.emplace(key, std::move(list)).second)
                throw UserDataFormatError("Player data: a section is stored twice");
        }
        record->SavedData = std::move(sections);
    }
    // The sections must end exactly where the check value begins; leftover bytes mean that the
    // counts and the content disagree.
    if (reader.Remaining() != 0)
        throw UserDataFormatError("Player data: unexpected bytes after the record");
    return record;
}

void UserDataFileSerializer::SerializeToFile(const UserData& record, const std::filesystem::path& path) {
    // The record is fully encoded before the file call begins, so an exception from ToBytes leaves
    // the existing file untouched.
    engine::File::WriteAllBytes(path, ToBytes(record));
}

void UserDataFileSerializer::SerializeToFile(const UserData& record, engine::FileReplacer& file) {
    // Encoding comes first here too: if it throws, nothing has been passed to the replacer.
    file.Write(ToBytes(record));
}

// A missing or empty file is an ordinary outcome, told by the result's Type with no record
// decoded. Bad content is not: the UserDataFormatError from FromBytes passes through to the
// caller.
DeserializeResult UserDataFileSerializer::DeserializeFromFile(const std::filesystem::path& path) {
    DeserializeResult result;
    const std::optional<std::vector<std::uint8_t>> read = engine::File::ReadAllBytesIfExists(path, kMaxFileBytes);
    if (!read) {
        result.Type = DeserializeResultType::FileNotFound;
        return result;
    }
    const std::vector<std::uint8_t>& bytes = *read;
    // Tested apart from decoding, because FromBytes would reject zero bytes as not being a player
    // data file.
    if (bytes.empty()) {
        result.Type = DeserializeResultType::FileEmpty;
        return result;
    }
    result.Data = FromBytes(bytes);
    result.Type = DeserializeResultType::Success;
    return result;
}

} // namespace DudirIvazidazi::PlayerData

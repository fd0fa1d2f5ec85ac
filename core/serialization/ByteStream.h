#pragma once
// ByteWriter and ByteReader: little-endian fixed-size values, 32-bit lengths and raw bytes, the
// ground floor of the project's binary file formats. The writer appends to a byte vector it does
// not own; the reader walks a span it does not own and checks every read against what is left,
// raising the caller's error type with the caller's text, so a short or lying file never reads
// past its end. Values; one thread at a time.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace core {

class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}

    void Byte(std::uint8_t value) { m_bytes.push_back(value); }
    template <class U> void Raw(U value) {
        for (std::size_t i = 0; i < sizeof(U); ++i)
            m_bytes.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xffu));
    }
    // A 32-bit length; a longer one raises Error(tooLong).
    template <class Error> void Length(std::size_t length, const char* tooLong) {
        if (length > 0xffffffffu)
            throw Error(tooLong);
        Raw(static_cast<std::uint32_t>(length));
    }
    void Bytes(const std::string& text) { m_bytes.insert(m_bytes.end(), text.begin(), text.end()); }

private:
    std::vector<std::uint8_t>& m_bytes;
};

template <class Error> class ByteReader {
public:
    // `truncated` is the text raised when a read would pass the end, `countTooLarge` the one
    // raised when a stored count claims more than the bytes left can hold (the truncated text
    // when not given).
    ByteReader(std::span<const std::uint8_t> bytes, const char* truncated,
               const char* countTooLarge = nullptr)
        : m_bytes(bytes), m_truncated(truncated), m_countTooLarge(countTooLarge ? countTooLarge : truncated) {
    }

    std::size_t Remaining() const { return m_bytes.size() - m_at; }
    void Need(std::size_t count) const {
        if (Remaining() < count)
            throw Error(m_truncated);
    }
    std::uint8_t Byte() {
        Need(1);
        return m_bytes[m_at++];
    }
    template <class U> U Raw() {
        Need(sizeof(U));
        U value = 0;
        for (std::size_t i = 0; i < sizeof(U); ++i)
            value = static_cast<U>(value | (static_cast<U>(m_bytes[m_at + i]) << (8 * i)));
        m_at += sizeof(U);
        return value;
    }
    // A 32-bit length of units that each take at least unitSize bytes, checked against what is
    // left before the caller reserves anything for them.
    std::size_t Length(std::size_t unitSize) {
        const std::size_t length = Raw<std::uint32_t>();
        if (length > Remaining() / unitSize)
            throw Error(m_countTooLarge);
        return length;
    }
    // How many of `count` elements of T to reserve before reading them: no more than the bytes
    // left would fill as T objects, so a count that lies never reserves more memory than the
    // input's size (an element in memory is often larger than its stored form); a list that
    // really is that long grows as its elements are read.
    template <class T> std::size_t Reservable(std::size_t count) const {
        return std::min(count, Remaining() / sizeof(T));
    }
    std::string Text(std::size_t length) {
        Need(length);
        std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_at), length);
        m_at += length;
        return text;
    }
    std::size_t Position() const { return m_at; }
    void Seek(std::size_t position) { m_at = position; }

private:
    std::span<const std::uint8_t> m_bytes;
    const char* m_truncated;
    const char* m_countTooLarge;
    std::size_t m_at = 0;
};

} // namespace core

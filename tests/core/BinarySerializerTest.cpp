// The typed binary form: round trip, missing and empty files, and a fixture of damaged input
// (foreign magic, other version, truncation at every length, unknown tag, wrong member kind).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/serialization/BinarySerializer.h"
#include "engine/storage/File.h"

namespace {

using Selvane::BinaryFormatError;
using Selvane::BinarySerializer;
using Selvane::DeserializeResultType;

struct Item {
    std::string name;
    float weight = 0.0f;
    std::vector<std::int32_t> tags;
    template <class V> void VisitMembers(V& visit) {
        visit(name);
        visit(weight);
        visit(tags);
    }
    bool operator==(const Item&) const = default;
};

struct Save {
    bool flag = false;
    std::int32_t level = 0;
    std::int64_t money = 0;
    double seconds = 0.0;
    std::vector<Item> items;
    template <class V> void VisitMembers(V& visit) {
        visit(flag);
        visit(level);
        visit(money);
        visit(seconds);
        visit(items);
    }
    bool operator==(const Save&) const = default;
};

struct Other {
    std::string level;
    template <class V> void VisitMembers(V& visit) { visit(level); }
};

const Save kSample{true, -7, 1LL << 40, 12.5, {{"sword", 2.5f, {1, 2}}, {"", 0.0f, {}}}};

class BinarySerializerTest : public ::testing::Test {
protected:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("core_binary_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path file = folder / "save.bin";
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(BinarySerializerTest, RoundTripThroughAFile) {
    BinarySerializer::Serialize(kSample, file);
    auto result = BinarySerializer::Deserialize<Save>(file);
    ASSERT_EQ(result.Type, DeserializeResultType::Success);
    EXPECT_EQ(*result.Data, kSample);
}

TEST_F(BinarySerializerTest, MissingAndEmptyFilesAreReportedAndLeftAlone) {
    auto missing = BinarySerializer::Deserialize<Save>(file);
    EXPECT_EQ(missing.Type, DeserializeResultType::FileNotFound);
    EXPECT_FALSE(missing.Data);
    EXPECT_FALSE(std::filesystem::exists(file));
    engine::File::WriteAllText(file, "");
    EXPECT_EQ(BinarySerializer::Deserialize<Save>(file).Type, DeserializeResultType::FileEmpty);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(BinaryFormatTest, DamagedInputIsAClearError) {
    const std::vector<std::uint8_t> good = BinarySerializer::ToBytes(kSample);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    auto with = [&](const char* name, auto change) {
        auto bytes = good;
        change(bytes);
        cases.push_back({name, bytes});
    };
    with("foreign magic", [](auto& b) { b[0] = 'X'; });
    with("other version", [](auto& b) { b[4] = 2; });
    with("unknown tag", [](auto& b) { b[6] = 0x42; });
    with("wrong member kind", [](auto& b) { b[11] = 3; }); // the bool's tag says int64
    with("huge list length", [](auto& b) { b[b.size() - 4] = 0xff; });
    with("trailing bytes", [](auto& b) { b.push_back(0); });
    with("bad boolean", [](auto& b) { b[12] = 7; });
    for (std::size_t length = 0; length < good.size(); ++length)
        cases.push_back(
            {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(length))});
    for (const auto& test : cases)
        EXPECT_THROW(BinarySerializer::FromBytes<Save>(test.bytes), BinaryFormatError) << test.name;
}

// An allocator that remembers the largest block asked of it, to see what a read reserves.
template <class T> struct LargestBlockAllocator {
    using value_type = T;
    static inline std::size_t largestBytes = 0;
    LargestBlockAllocator() = default;
    template <class U> LargestBlockAllocator(const LargestBlockAllocator<U>&) {}
    T* allocate(std::size_t n) {
        largestBytes = std::max(largestBytes, n * sizeof(T));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) { std::allocator<T>().deallocate(p, n); }
    template <class U> bool operator==(const LargestBlockAllocator<U>&) const { return true; }
};

struct Texts {
    std::vector<std::string, LargestBlockAllocator<std::string>> lines;
    template <class V> void VisitMembers(V& visit) { visit(lines); }
};

TEST(BinaryFormatTest, ListLengthsAreCheckedAgainstTheBytesBeforeAnythingIsReserved) {
    // One long text; the list's stored length sits after the header (6), the record's tag and
    // member count (5) and the list's tag (1).
    Texts texts;
    texts.lines.push_back(std::string(1 << 20, 'x'));
    const std::vector<std::uint8_t> good = BinarySerializer::ToBytes(texts);
    constexpr std::size_t kLengthAt = 12;
    const std::size_t left = good.size() - kLengthAt - 4;
    struct Case {
        const char* name;
        std::uint32_t length;
        const char* error;
    };
    const Case cases[] = {
        // More texts than the bytes could hold even empty (five bytes each).
        {"beyond the bytes", static_cast<std::uint32_t>(left / 5 + 1), "larger than the rest"},
        // As many empty texts as the bytes could hold: in memory each is far larger than five
        // bytes, so reserving them all ahead would take several times the input.
        {"within the bytes", static_cast<std::uint32_t>(left / 5), "truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = good;
        for (std::size_t i = 0; i < 4; ++i)
            bytes[kLengthAt + i] = static_cast<std::uint8_t>(c.length >> (8 * i));
        LargestBlockAllocator<std::string>::largestBytes = 0;
        try {
            BinarySerializer::FromBytes<Texts>(bytes);
            ADD_FAILURE() << "read without an error";
        } catch (const BinaryFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
        EXPECT_LE(LargestBlockAllocator<std::string>::largestBytes, bytes.size());
    }
}

TEST(BinaryFormatTest, ReadingAsAnotherRecordShapeFails) {
    // The reader's type decides the shape: a file of another record is refused, never guessed.
    EXPECT_THROW(BinarySerializer::FromBytes<Other>(BinarySerializer::ToBytes(kSample)), BinaryFormatError);
    engine::TextAsset asset(
        std::string(reinterpret_cast<const char*>(BinarySerializer::ToBytes(kSample).data()),
                    BinarySerializer::ToBytes(kSample).size()));
    EXPECT_EQ(*BinarySerializer::Deserialize<Save>(asset).Data, kSample);
}

} // namespace

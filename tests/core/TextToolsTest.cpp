// Time conversions and countdown texts, the debug-line text, the mail link (escaping and the
// address check) and member copy by name.

#include <gtest/gtest.h>

#include "core/shared/ColorString.h"
#include "core/shared/MailSender.h"
#include "core/shared/ObjectExtensionMethods.h"
#include "core/time/TimeService.h"
#include "engine/animation/Animation.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using Services::SharedUtils::MailSender;
using Services::Time::TimeService;

// Checks small text and value helpers against exact results: time conversions, countdown texts,
// log text, mail links and member access by name. Most tests are plain calls that need no engine;
// only the clock and the button test create one. The by-name tests rest on the member table that
// Record supplies, which decides what can be found, set or copied and in which order names are
// tried.
TEST(TimeServiceTest, Conversions) {
    const DateTime epoch(1970, 1, 1);
    EXPECT_EQ(TimeService::ConvertSecondsToDateTime(0), epoch);
    EXPECT_EQ(TimeService::ConvertMillisecondsToDateTime(0), epoch);
    EXPECT_EQ(TimeService::ConvertDateTimeToDouble(epoch), 0.0);
    // Seconds are rounded to whole milliseconds, halves away from zero: 1000.5 ms becomes 1001,
    // and -1000.5 becomes -1001, which is 23:59:58.999 on the day before.
    EXPECT_EQ(TimeService::ConvertSecondsToDateTime(1.0005), DateTime(1970, 1, 1, 0, 0, 1, 1));
    EXPECT_EQ(TimeService::ConvertSecondsToDateTime(-1.0005), DateTime(1969, 12, 31, 23, 59, 58, 999));
    // A tick is 100 ns, so 5,000,000 ticks are half a second, and the fraction is kept.
    EXPECT_EQ(TimeService::ConvertDateTimeToDouble(epoch.AddTicks(5'000'000)), 0.5);
    // The kind is ignored: the same calendar time marked local or UTC gives the same number, with
    // no zone shift.
    EXPECT_EQ(
        TimeService::ConvertDateTimeToDouble(DateTime(2020, 5, 1, 0, 0, 0, 0, engine::DateTimeKind::Local)),
        TimeService::ConvertDateTimeToDouble(DateTime(2020, 5, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc)));
    // Results outside the range of DateTime throw instead of wrapping; 1e12 seconds is more than
    // 31,000 years.
    EXPECT_THROW(TimeService::ConvertSecondsToDateTime(1e12), std::out_of_range);
    EXPECT_THROW(TimeService::ConvertMillisecondsToDateTime(INT64_MAX), std::out_of_range);
}

TEST(TimeServiceTest, CountdownTexts) {
    struct Case {
        TimeSpan span;
        const char* simple;
        const char* full;
    };
    // The largest unit above zero picks the form. The short text shows two units; the full one
    // adds seconds to hours, or minutes to days after two spaces. Smaller units are cut, not
    // rounded, so 1d 23:59:59.9 stays "1d 23h". Minus 90 seconds splits into -1 minute and -30
    // seconds, and as no larger unit is above zero, only "-30s" is shown.
    const Case cases[] = {
        {TimeSpan(0, 1, 0, 0), "1h 0m", "1h 0m 0s"},
        {TimeSpan(0, 0, 0, 59), "59s", "59s"},
        {TimeSpan(), "0s", "0s"},
        {TimeSpan(2, 3, 4, 5), "2d 3h", "2d 3h  4m"},
        {TimeSpan(1, 23, 59, 59, 900), "1d 23h", "1d 23h  59m"},
        {TimeSpan(0, 0, 0, -90), "-30s", "-30s"},
        {TimeSpan(0, 0, 5, 7), "5m 7s", "5m 7s"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(TimeService::GetSimpleTimeString(test.span), test.simple);
        EXPECT_EQ(TimeService::GetTimeString(test.span), test.full);
    }
}

TEST(TimeConverterTest, DateTextsBothWaysAndTheClock) {
    Services::Time::TimeConverter converter;
    converter.date = "not a date";
    converter.FromStringToDouble();
    // Text that cannot be parsed does not throw; it gives the earliest date, 1 January of year 1,
    // in seconds from 1970.
    EXPECT_EQ(converter.time, -62135596800.0);
    converter.date = "2021/3/4 1:05 PM";
    converter.FromStringToDouble();
    EXPECT_EQ(converter.time, 1614863100.0);
    converter.FromDoubleToString();
    EXPECT_EQ(converter.date, "2021/3/4 1:05 PM");

    engine::Engine engine;
    // The clock is set 700 ms past the second to show that GetUtcNow drops the fraction; rounding
    // would give 1614863101.
    engine.SetClock(std::make_unique<engine::ManualWallClock>(std::chrono::system_clock::time_point(
        std::chrono::seconds(1614863100) + std::chrono::milliseconds(700))));
    converter.GetUtcNow(engine);
    EXPECT_EQ(converter.time, 1614863100.0);
    EXPECT_EQ(converter.date, "2021/3/4 1:05 PM");
}

TEST(ColorStringTest, HeaderColonMessage) {
    // The colour leaves no trace in the text.
    EXPECT_EQ(Services::SharedUtils::ColorString::Paint(engine::Colors::Red, "Boot", "ready"),
              "Boot : ready");
}

// Fixed device lines keep the expected bodies independent of the machine that runs the tests.
const Services::SharedUtils::DeviceLines kDevice{"1.2", "Android OS", "Handheld", "Pixel"};

TEST(MailSenderTest, BodiesAndFields) {
    MailSender plain("help@example.com", kDevice);
    plain.SetSubject("");
    // An empty subject still leaves its "subject=" part in the link.
    EXPECT_EQ(plain.ToUrl(), "mailto:help@example.com?subject=&body=" +
                                 MailSender::Escape("\n\n\n\n\nApp version - 1.2\nOS - Android OS\n"
                                                    "Device type - Handheld\nDevice model - Pixel\n"));
    // With the flag set, the given text takes the place of the device lines.
    MailSender bare("help@example.com", "Hello", true, kDevice);
    bare.SetSubject("s");
    EXPECT_EQ(bare.ToUrl(),
              "mailto:help@example.com?subject=s&body=" + MailSender::Escape("\n\n\n\n\nHello\n\n"));
    bare.SetField("Id", "1");
    bare.SetField("Id", "2");
    bare.SetField("", "x");
    bare.SetField("", "x");
    ASSERT_EQ(bare.Body().size(), 5u);
    // The latest value given for "Id" is the one at this position.
    EXPECT_EQ(bare.Body()[2].Value, "2");
}

TEST(MailSenderTest, Escaping) {
    // A space becomes %20 and not a plus sign, and the hex digits are lower case.
    EXPECT_EQ(MailSender::Escape("a b+c&d"), "a%20b%2bc%26d");
    // Escaping works on UTF-8 bytes, so the accented letter gives two escapes.
    EXPECT_EQ(MailSender::Escape("é\n?"), "%c3%a9%0a%3f");
    EXPECT_EQ(MailSender::Escape("A-z_0.~*()"), "A-z_0.~*()");
}

TEST(MailSenderTest, OnlyOnePlainAddressGoesIntoTheLink) {
    // Each address holds a character that could change the link: ?, & and # start other link
    // parts, % starts an escape, a comma or semicolon adds a recipient. White space is refused
    // too, including a line break and the no-break space, written here as its two UTF-8 bytes.
    const char* refused[] = {"a@b.c?cc=x@y.z", "a@b.c&bcc=x", "a@b.c#x", "a%40b.c",      "a@b.c,x@y.z",
                             "a@b.c;x@y.z",    "a @b.c",      "a@b.c\n", "a@b.c\xc2\xa0"};
    for (const char* address : refused) {
        MailSender mail(address, kDevice);
        mail.SetSubject("x");
        EXPECT_EQ(mail.email, "") << address;
        // A refused address is emptied, but the link is still built with no recipient. Searching
        // backwards from position 0 tests only whether the text starts with this prefix.
        EXPECT_EQ(mail.ToUrl().rfind("mailto:?subject=x&body=", 0), 0u) << address;
    }
    // A plus sign is allowed, being common in real addresses.
    EXPECT_EQ(MailSender("support+runner@example.com", kDevice).email, "support+runner@example.com");
}

// Two fields differ only in case, and the members cover each sort of table entry: field, constant,
// read-only field and property.
struct Record {
    std::int32_t Level = 0;
    std::int32_t level = 0;
    std::string Name;
    std::int64_t Money = 0;
    static constexpr std::int32_t Version = 3; // a constant of the type
    std::string Id;                            // read-only: set once when the record is made
    std::int32_t Score() const { return m_score; }
    void SetScore(std::int32_t score) { m_score = score; }
    // Not listed in the table itself; by name it is reached only through the Score property.
    std::int32_t m_score = 0;

    static const engine::MemberTable<Record>& Members() {
        // Order matters: a search that ignores case takes the first hit, so "Level" has to stay
        // ahead of "level" for "LEVEL" to reach it.
        static const auto table = engine::MemberTable<Record>()
                                      .Property("Score", &Record::Score, &Record::SetScore)
                                      .Field("Level", &Record::Level)
                                      .Field("level", &Record::level)
                                      .Field("Name", &Record::Name)
                                      .Field("Money", &Record::Money)
                                      .Constant("Version", &Record::Version)
                                      .ReadOnlyField("Id", &Record::Id);
        return table;
    }
};

TEST(ObjectExtensionMethodsTest, ByNameRules) {
    using Services::SharedUtils::ObjectExtensionMethods;
    Record record;
    EXPECT_TRUE(ObjectExtensionMethods::UpdateField(record, "LEVEL", engine::Boxed(std::int32_t{4})));
    EXPECT_EQ(record.Level, 4); // the first listed of two names differing in case
    EXPECT_EQ(record.level, 0);
    EXPECT_FALSE(ObjectExtensionMethods::UpdateField(record, "Version", engine::Boxed(std::int32_t{9})));
    EXPECT_EQ(ObjectExtensionMethods::GetFieldByName(record, "version"), nullptr);
    // A read-only field is found and set by name; only constants are out of reach.
    EXPECT_TRUE(ObjectExtensionMethods::UpdateField(record, "id", engine::Boxed(std::string("r-1"))));
    EXPECT_EQ(record.Id, "r-1");
    EXPECT_FALSE(Record::Members().Set(record, "Id", engine::Boxed(std::string("r-2"))))
        << "the record's own by-name set keeps read-only fields read-only";
    EXPECT_FALSE(ObjectExtensionMethods::UpdateField(record, "Unknown", engine::Boxed(std::int32_t{9})));
    // Fields and properties are searched apart, so a field name given to UpdateProperty is simply
    // not found.
    EXPECT_FALSE(ObjectExtensionMethods::UpdateProperty(record, "Level", engine::Boxed(std::int32_t{9})));
    EXPECT_TRUE(ObjectExtensionMethods::UpdateProperty(record, "score", engine::Boxed(std::int32_t{7})));
    // An unknown name returns false, but a known name with a value of the wrong type throws.
    EXPECT_THROW(ObjectExtensionMethods::UpdateField(record, "Name", engine::Boxed(std::int32_t{1})),
                 std::invalid_argument);

    Record source;
    source.Level = 1;
    source.Name = "n";
    source.Money = 5;
    source.Id = "source";
    source.SetScore(8);
    Record target;
    ObjectExtensionMethods::CopyFieldsFrom(target, source);
    EXPECT_EQ(target.Level, 1);
    EXPECT_EQ(target.Name, "n");
    EXPECT_EQ(target.Id, "source") << "read-only fields are copied";
    // Copying fields leaves the score at 0, because Score is a property; the property copy that
    // follows brings it to 8.
    EXPECT_EQ(target.Score(), 0);
    ObjectExtensionMethods::CopyPropertiesFrom(target, source);
    EXPECT_EQ(target.Score(), 8);
}

TEST(ObjectExtensionMethodsTest, CheckingAnimationStateFollowsTheInteractableFlag) {
    using Services::SharedUtils::ObjectExtensionMethods;
    engine::Engine engine;
    auto& object = engine.CreateObject("button");
    auto& button = object.AddComponent<engine::Button>();
    auto& animation = object.AddComponent<engine::Animation>();
    button.SetInteractable(false);
    // The button's interactable flag is copied to the enabled switch of the animation on the same
    // object, in both directions. Changing the flag alone is not what the test relies on; the call
    // follows each change.
    ObjectExtensionMethods::CheckingAnimationState(button);
    EXPECT_FALSE(animation.enabled());
    button.SetInteractable(true);
    ObjectExtensionMethods::CheckingAnimationState(button);
    EXPECT_TRUE(animation.enabled());

    auto& plain = engine.CreateObject("plain").AddComponent<engine::Button>();
    plain.SetInteractable(false);
    ObjectExtensionMethods::CheckingAnimationState(plain); // no player: nothing happens
    // The button itself stays enabled although it is not interactable.
    EXPECT_TRUE(plain.enabled());
}

} // namespace

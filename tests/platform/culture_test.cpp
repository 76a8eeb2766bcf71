/*
 * Pins down how text and numbers are written for a named culture: casing, separators, grouping,
 * rounding and the general number form. Make turns a name into a Culture, and rows of inputs with
 * their expected strings are run through it; the casing rows form a parameterised suite, so each
 * is reported as a test of its own. The last test works differently: it changes the device
 * language, which outlives the test, and therefore has to put it back.
 */
#include "platform/culture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/device.h"

namespace spider {
namespace {

// A refused name is recorded as a failure without ending the test. The invariant culture then
// takes its place, so the caller still gets a Culture and an empty optional is not read.
Culture Make(const char* name) {
    auto culture = Culture::Create(name);
    EXPECT_TRUE(culture.has_value()) << name;
    return culture.value_or(Culture::Invariant());
}

TEST(CultureTest, BuildsTheGameCulturesAndTheFormatCultures) {
    for (const char* name : {"en-US", "es-ES", "tr-TR", "fr-FR", "de-DE", "pt-PT", "id-ID", "ru-RU", "IS-is", "de"})
        EXPECT_TRUE(Culture::Create(name).has_value()) << name;
    // The unusual casing is accepted on input but not kept: the culture reports the standard form
    // of its name.
    EXPECT_EQ(Make("IS-is").Name(), "is-IS");
    EXPECT_EQ(Make("de").Name(), "de");
    EXPECT_EQ(Make("").Name(), "");  // the invariant culture
}

TEST(CultureTest, RefusesNamesThatAreNotCultures) {
    // Some of these are well formed but name no culture, such as xx-XX and zz; others break the
    // form itself, with an underscore, a dangling hyphen or digits.
    for (const char* name : {"xx-XX", "zz", "en_US", "not a culture", "en-", "-US", "tr-TR-", "12-34"})
        EXPECT_FALSE(Culture::Create(name).has_value()) << name;
}

struct CaseCase {
    const char* culture;
    const char* input;
    const char* upper;
    const char* lower;
    const char* title;
};

// Test names show the case, not its bytes.
void PrintTo(const CaseCase& c, std::ostream* os) { *os << c.culture << " \"" << c.input << "\""; }

class CultureCasingTest : public ::testing::TestWithParam<CaseCase> {};

TEST_P(CultureCasingTest, MapsLikeTextInfo) {
    const auto& c = GetParam();
    const Culture culture = Make(c.culture);
    EXPECT_EQ(culture.ToUpper(c.input), c.upper);
    EXPECT_EQ(culture.ToLower(c.input), c.lower);
    EXPECT_EQ(culture.ToTitleCase(c.input), c.title);
}

// In title case a hyphen, an underscore or a digit lets the next letter start a word, so "1st"
// gives "1St" and "baz_qux" gives "Baz_Qux". An apostrophe does not, so "l'achat" gives "L'achat".
INSTANTIATE_TEST_SUITE_P(
    Cases, CultureCasingTest,
    ::testing::Values(
        // One code point to one: the sharp s has no single upper-case letter and stays.
        CaseCase{"de-DE", "straße", "STRAßE", "straße", "Straße"},
        CaseCase{"de-DE", "ß", "ß", "ß", "ß"},
        // Turkish dotted and dotless i, both ways.
        CaseCase{"tr-TR", "i", "İ", "i", "İ"},
        CaseCase{"tr-TR", "ı", "I", "ı", "I"},
        CaseCase{"tr-TR", "I", "I", "ı", "I"},
        CaseCase{"tr-TR", "İ", "İ", "i", "İ"},
        CaseCase{"tr-TR", "iSTANBUL ılık", "İSTANBUL ILIK", "istanbul ılık", "İstanbul Ilık"},
        CaseCase{"tr-TR", "ipucu", "İPUCU", "ipucu", "İpucu"},
        CaseCase{"az-Latn-AZ", "bir", "BİR", "bir", "Bir"},
        // Elsewhere i and I are a plain pair.
        CaseCase{"en-US", "i", "I", "i", "I"},
        CaseCase{"en-US", "I", "I", "i", "I"},
        CaseCase{"en-US", "ipucu", "IPUCU", "ipucu", "Ipucu"},
        CaseCase{"de-DE", "Tipp ist ideal", "TIPP IST IDEAL", "tipp ist ideal", "Tipp Ist Ideal"},
        // Title case: words with no lower-case letter stay as they are.
        CaseCase{"en-US", "hello WORLD", "HELLO WORLD", "hello world", "Hello WORLD"},
        CaseCase{"en-US", "hELLO wORLD", "HELLO WORLD", "hello world", "Hello World"},
        CaseCase{"en-US", "NEW game", "NEW GAME", "new game", "NEW Game"},
        CaseCase{"en-US", "don't STOP", "DON'T STOP", "don't stop", "Don't STOP"},
        CaseCase{"en-US", "DON'T", "DON'T", "don't", "DON't"},
        CaseCase{"en-US", "foo-bar baz_qux", "FOO-BAR BAZ_QUX", "foo-bar baz_qux", "Foo-Bar Baz_Qux"},
        CaseCase{"en-US", "1st place", "1ST PLACE", "1st place", "1St Place"},
        CaseCase{"en-US", "  two  spaces ", "  TWO  SPACES ", "  two  spaces ", "  Two  Spaces "},
        CaseCase{"en-US", "", "", "", ""},
        // Digraphs take their title form.
        CaseCase{"en-US", "ǆemal", "ǄEMAL", "ǆemal", "ǅemal"},
        // Cyrillic and Greek.
        CaseCase{"ru-RU", "новая игра", "НОВАЯ ИГРА", "новая игра", "Новая Игра"},
        CaseCase{"ru-RU", "ПРИВЕТ мир", "ПРИВЕТ МИР", "привет мир", "ПРИВЕТ Мир"},
        CaseCase{"ru-RU", "ёлка", "ЁЛКА", "ёлка", "Ёлка"},
        CaseCase{"en-US", "όλα", "ΌΛΑ", "όλα", "Όλα"},
        // Other alphabets of the tables.
        CaseCase{"fr-FR", "échec de l'achat", "ÉCHEC DE L'ACHAT", "échec de l'achat", "Échec De L'achat"},
        CaseCase{"es-ES", "¡has ganado!", "¡HAS GANADO!", "¡has ganado!", "¡Has Ganado!"},
        CaseCase{"pt-PT", "não", "NÃO", "não", "Não"}));

TEST(CultureTest, PassesMalformedUtf8Through) {
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    // The byte FF cannot occur in UTF-8, so it must come through unchanged while the letters
    // around it are still mapped.
    const std::string bad = "a\xFF" "b";
    const Culture en = Make("en-US");
    EXPECT_EQ(en.ToUpper(bad), "A\xFF" "B");
    EXPECT_EQ(en.ToLower("A\xC3"), "a\xC3");  // cut-off sequence at the end
    // The bad byte does not start a new word, so the b after it stays small.
    EXPECT_EQ(en.ToTitleCase(bad), "A\xFF" "b");
}

TEST(CultureTest, KnowsTheSeparatorsOfItsCulture) {
    struct Case {
        const char* culture;
        const char* group;
        const char* decimal;
    };
    // Russian groups with a no-break space, two bytes in UTF-8, so an ordinary space would not
    // match.
    for (const Case& c : {Case{"en-US", ",", "."}, Case{"de-DE", ".", ","}, Case{"IS-is", ".", ","},
                          Case{"de", ".", ","}, Case{"tr-TR", ".", ","}, Case{"es-ES", ".", ","},
                          Case{"id-ID", ".", ","}, Case{"ru-RU", "\u00A0", ","}, Case{"", ",", "."}}) {
        const Culture culture = Make(c.culture);
        EXPECT_EQ(culture.GroupSeparator(), c.group) << c.culture;
        EXPECT_EQ(culture.DecimalSeparator(), c.decimal) << c.culture;
    }
}

TEST(CultureTest, FormatsWholeNumbersWithGroups) {
    struct Case {
        const char* culture;
        int64_t value;
        const char* text;
    };
    // Groups are counted from the right. For hi-IN the first takes three digits and the later ones
    // two, so 12345678 splits into 678, 45, 23 and 1. The smallest int64_t has no positive
    // counterpart in its own type, so its digits cannot be had by simply negating it.
    for (const Case& c : {
             Case{"IS-is", 0, "0"},
             Case{"IS-is", 999, "999"},
             Case{"IS-is", 1000, "1.000"},
             Case{"IS-is", 1234567, "1.234.567"},
             Case{"IS-is", -2, "-2"},
             Case{"IS-is", -1000, "-1.000"},
             Case{"IS-is", -999999, "-999.999"},
             Case{"IS-is", std::numeric_limits<int64_t>::max(), "9.223.372.036.854.775.807"},
             Case{"IS-is", std::numeric_limits<int64_t>::min(), "-9.223.372.036.854.775.808"},
             Case{"en-US", 1234567, "1,234,567"},
             Case{"de", 99999, "99.999"},
             Case{"hi-IN", 12345678, "1,23,45,678"},  // the secondary group size
         })
        EXPECT_EQ(Make(c.culture).FormatN0(c.value), c.text) << c.culture << " " << c.value;
}

TEST(CultureTest, FormatsDecimalAmountsRoundedHalfAwayFromZero) {
    struct Case {
        double value;
        const char* text;
    };
    const Culture is = Make("IS-is");
    // Rounding comes before grouping and the sign: 999.5 becomes 1000 and then gains its
    // separator, while -0.4 becomes 0 and shows no minus. 1e20 lies beyond int64_t, which ends
    // near 9.2e18, so this overload cannot pass its value through the whole-number one.
    for (const Case& c : {Case{2.5, "3"}, Case{-2.5, "-3"}, Case{1234.49, "1.234"}, Case{999.5, "1.000"},
                          Case{-0.4, "0"}, Case{0, "0"}, Case{1e20, "100.000.000.000.000.000.000"}})
        EXPECT_EQ(is.FormatN0(c.value), c.text) << c.value;
}

TEST(CultureTest, WritesTheShortestGeneralForm) {
    struct Case {
        const char* culture;
        double value;
        const char* text;
    };
    // The digits are as few as still read back to the same double, which takes 17 for 0.1 + 0.2.
    // Exponents begin at 1E+15 for large values and below 0.0001 for small ones, written with a
    // sign and at least two digits.
    for (const Case& c : {
             Case{"en-US", 1.12, "1.12"},
             Case{"en-US", 1000, "1000"},
             Case{"en-US", 123.46, "123.46"},
             Case{"en-US", 0.1 + 0.2, "0.30000000000000004"},
             Case{"en-US", -1.5, "-1.5"},
             Case{"en-US", 0, "0"},
             Case{"en-US", 1e14, "100000000000000"},
             Case{"en-US", 1e15, "1E+15"},
             Case{"en-US", 1.5e300, "1.5E+300"},
             Case{"en-US", 0.0001, "0.0001"},
             Case{"en-US", 0.00001, "1E-05"},
             Case{"de-DE", 1.12, "1,12"},
             Case{"de-DE", -9.22, "-9,22"},
             Case{"tr-TR", 2.5, "2,5"},
         })
        EXPECT_EQ(Make(c.culture).FormatGeneral(c.value), c.text) << c.culture << " " << c.value;
}

TEST(CultureTest, CurrentFollowsTheDeviceLanguage) {
    // Saved so that later tests in the process see the language they expect. The checks below are
    // EXPECTs, which carry on after a failure; an ASSERT would return before the language is
    // restored.
    const std::string before = Device::Language();
    Device::SetLanguage("de-DE");
    EXPECT_EQ(Culture::Current().DecimalSeparator(), ",");
    Device::SetLanguage("en-US");
    EXPECT_EQ(Culture::Current().DecimalSeparator(), ".");
    Device::SetLanguage("xx-XX");  // no such culture: neutral rules
    EXPECT_EQ(Culture::Current().DecimalSeparator(), ".");
    Device::SetLanguage(before);
}

}  // namespace
}  // namespace spider

/*
 * Checks the text form of USB identities both ways, from a separated list of entries to numbers
 * and from numbers back to text.
 */
#include "instrument/usb/usb_identity.h"

#include <gtest/gtest.h>

namespace orva {
namespace {

using Identities = std::vector<UsbIdentity>;

TEST(ParseUsbIdentities, ReadsHexPairsBetweenSeparators) {
  struct Case {
    const char* text;
    Identities identities;
  };
  // Blanks, tabs, commas and semicolons all separate, in runs too, so a text of separators alone
  // is an empty list and not an error.
  for (const Case& c : {Case{"", {}}, Case{" ,; ", {}}, Case{"10c4:ea61", {{0x10c4, 0xea61}}},
                        Case{"10C4:EA61, 1234:abcd", {{0x10c4, 0xea61}, {0x1234, 0xabcd}}},
                        Case{"\t0000:ffff;;ffff:0000 ", {{0x0000, 0xffff}, {0xffff, 0x0000}}}}) {
    std::string error;
    const auto parsed = ParseUsbIdentities(c.text, error);
    ASSERT_TRUE(parsed) << c.text << ": " << error;
    EXPECT_EQ(*parsed, c.identities) << c.text;
  }
}

TEST(ParseUsbIdentities, RefusesAMalformedEntryAndNamesIt) {
  // One error text for all: each refusal replaces the one before.
  std::string error = "an earlier error";
  constexpr std::string_view kNotAnIdentity = "\" is not a USB identity written as vvvv:pppp in hexadecimal";
  for (const char* entry : {"10c4", "10c4:", ":ea61", "10c4:ea6", "10c4:ea611", "010c4:ea61", "0x10:ea61",
                            "10c4-ea61", "10g4:ea61", "+0c4:ea61", "10c4:ea61:1"}) {
    // The good entry in front shows that one bad entry refuses the whole list, and that the error
    // quotes just the bad one.
    EXPECT_FALSE(ParseUsbIdentities(std::string("1234:abcd,") + entry, error)) << entry;
    EXPECT_EQ(error, std::string(1, '"').append(entry).append(kNotAnIdentity));
  }
}

TEST(UsbIdentityText, WritesFourLowerCaseDigitsEach) {
  EXPECT_EQ(UsbIdentityText(kMeterBridgeIdentity), "10c4:ea61");
  // Small numbers keep their leading zeros: 1 is written as 0001.
  EXPECT_EQ(UsbIdentityText({0x0001, 0xABCD}), "0001:abcd");
}

}  // namespace
}  // namespace orva

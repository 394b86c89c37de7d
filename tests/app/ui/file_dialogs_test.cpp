#include "app/ui/file_dialogs.h"

#include <gtest/gtest.h>

namespace orva {
namespace {

struct FilterCase {
  const char* name;
  const char* written;  // as the pages write it
  const char* qt;
};

class QtFileFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(QtFileFilters, ReadAsThePagesWriteThem) {
  EXPECT_EQ(QtFileFilter(QString::fromLatin1(GetParam().written)), QString::fromLatin1(GetParam().qt));
}

INSTANTIATE_TEST_SUITE_P(
    Filters, QtFileFilters,
    ::testing::Values(FilterCase{"ExcelWithItsStrayLists", "Excel files (*.xls;)|*.xls;", "Excel files (*.xls)"},
                      FilterCase{"Pdf", "PDF files (*.pdf)|*.pdf;", "PDF files (*.pdf)"},
                      FilterCase{"AllFiles", "All files (*.*)|*.*;", "All files (*.*)"},
                      FilterCase{"TwoPatterns", "Sheets|*.xls;*.xlsx", "Sheets (*.xls *.xlsx)"},
                      FilterCase{"TwoPairs", "Excel files (*.xls;)|*.xls;|All files (*.*)|*.*",
                                 "Excel files (*.xls);;All files (*.*)"},
                      FilterCase{"BarePattern", "*.jpg", "*.jpg"},
                      FilterCase{"NoDescription", "|*.txt;", "*.txt"},
                      FilterCase{"PairWithoutPatterns", "Nothing|;|Text files|*.txt", "Text files (*.txt)"},
                      FilterCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orva

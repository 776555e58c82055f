/*
 * Tests chart series and charts first in memory and then through ini files in a temporary
 * directory. The memory tests cover type nesting, the life of cached extremes and the independence
 * of copied series. The file tests write with one chart and load into another, or load
 * hand-written ini text, to check number format, missing sections and behaviour on a bad number.
 */
#include "ui/draw/Btl_chartdata.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/Btl_str_csetdecimalseparator.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/TestPrint.h"
#include "testsupport/TestTemp.h"

namespace {

using BTL::AChartSeries;
using BTL::CChartData;

// The minimum sentinel of both series and chart; its negative is the chart's maximum sentinel,
// while a series uses the smallest positive normal double.
constexpr double kMax = std::numeric_limits<double>::max();

TEST(ChartSeries, TypesValuesAndContains) {
  AChartSeries s;
  EXPECT_TRUE(s.Contains(AChartSeries::kNoValues));
  s.AddXYZ(1, 2, 3);
  EXPECT_EQ(s.getType(), 3);
  EXPECT_EQ(s.getXValues()[0], 1);
  EXPECT_EQ(s.getYValues()[0], 2);
  EXPECT_EQ(s.getZValues()[0], 3);
  struct Case {
    int type;
    AChartSeries::EType asked;
    bool contains;
  };
  // Each row sets the type directly, without values, because Contains looks at the type alone. The
  // last row uses 5, which has no enumerator, to reach the plain equality branch.
  const Case cases[] = {
      {3, AChartSeries::kX, true},  {3, AChartSeries::kXYZ, true},    {2, AChartSeries::kXYZ, false},
      {2, AChartSeries::kXY, true}, {1, AChartSeries::kXY, false},    {0, AChartSeries::kX, false},
      {3, AChartSeries::kNoValues, false}, {0, AChartSeries::kNoValues, true}, {5, AChartSeries::EType(5), true},
  };
  for (const Case& c : cases) {
    AChartSeries t;
    t.setType(c.type);
    EXPECT_EQ(t.Contains(c.asked), c.contains) << c.type << " asked " << c.asked;
  }
  s.ClearValues();
  EXPECT_EQ(s.getType(), 0);
  EXPECT_EQ(s.getXValues().getCount(), 0);
}

TEST(ChartSeries, ExtremesAreCachedUntilCleared) {
  AChartSeries s;
  // All values are negative, so a maximum search that started from 0 would be noticed: the Y
  // maximum must be -2.
  s.AddXY(-5, -2);
  s.AddXY(-1, -7);
  EXPECT_EQ(s.GetMaxYValue(), -2);
  EXPECT_EQ(s.GetMinYValue(), -7);
  EXPECT_EQ(s.GetMinZValue(), 0);  // empty vector
  s.AddXY(10, 10);
  EXPECT_EQ(s.GetMaxYValue(), -2);  // cached
  s.ClearMinMaxValues();
  EXPECT_EQ(s.GetMaxYValue(), 10);
  EXPECT_EQ(s.GetMinValue(3), kMax);
  EXPECT_EQ(s.GetMaxValue(3), std::numeric_limits<double>::min());
  // Assignment copies the caches, copying does not.
  AChartSeries assigned;
  // At this point s has 10 cached as its Y maximum, and the assignment takes that along. Changing
  // the third Y value to 50 afterwards therefore shows only in the copy-constructed series, which
  // scans its vector on the first read.
  assigned = s;
  AChartSeries copied(s);
  assigned.getYValues()[2] = 50;
  copied.getYValues()[2] = 50;
  EXPECT_EQ(assigned.GetMaxYValue(), 10);
  EXPECT_EQ(copied.GetMaxYValue(), 50);
}

TEST(ChartData, ExtremesOverTheSeries) {
  CChartData chart;
  EXPECT_EQ(chart.GetMinXValue(), kMax);
  EXPECT_EQ(chart.GetMaxXValue(), -kMax);
  // Both extremes were read on the empty chart before. AddSeries clears the chart's caches, and
  // the new values go in before the next read, so nothing has to be cleared by hand.
  AChartSeries* a = chart.AddSeries();
  a->AddXY(-3, -4);
  a->AddXY(-1, -9);
  EXPECT_EQ(chart.GetMaxYValue(), -4);
  EXPECT_EQ(chart.GetMinXValue(), -3);
  // A series without Y values counts as 0 on that axis.
  CChartData mixed;
  mixed.AddSeries()->AddXY(1, 5);
  // This series has an empty Y vector, whose extremes are 0: the chart's Y minimum becomes min(5,
  // 0) = 0 and its maximum max(5, 0) = 5.
  mixed.AddSeries()->AddX(2);
  EXPECT_EQ(mixed.GetMinYValue(), 0);
  EXPECT_EQ(mixed.GetMaxYValue(), 5);
  EXPECT_EQ(mixed.GetMinValue(7), kMax);
  EXPECT_EQ(mixed.GetMaxValue(-1), -kMax);
}

TEST(ChartData, CopiesOwnTheirSeries) {
  CChartData chart;
  chart.setTitle(u"T");
  chart.AddSeries()->AddX(1);
  CChartData copy(chart);
  CChartData assigned;
  // Two series of its own, so that the count of 1 below proves that assignment replaces series
  // instead of appending.
  assigned.AddSeries();
  assigned.AddSeries();
  assigned = chart;
  // Changes the source only after both copies exist. A shared series or vector would show 5
  // instead of 1 in the loop.
  chart.getSeries(0)->getXValues()[0] = 5;
  for (const CChartData* c : {&copy, &assigned}) {
    ASSERT_EQ(c->getSeriesCount(), 1);
    EXPECT_NE(c->getSeries(0), chart.getSeries(0));
    EXPECT_EQ(c->getSeries(0)->getXValues()[0], 1);
    EXPECT_EQ(c->getTitle(), u"T");
    // The copies must have the concrete class, which shows that they were made by CChartData's
    // NewSeries.
    EXPECT_NE(dynamic_cast<BTL::CChartSeries*>(c->getSeries(0)), nullptr);
  }
  // The source's series as copies, after the own ones.
  UTL::GSimpleVector<AChartSeries*> list;
  // The list only borrows the pointer; chart still owns the series. The appended copy holds 5, the
  // value set above.
  list.push_back(chart.getSeries(0));
  assigned.AddSeries(list);
  ASSERT_EQ(assigned.getSeriesCount(), 2);
  EXPECT_EQ(assigned.getSeries(1)->getXValues()[0], 5);
}

class ChartFile : public ::testing::Test {
 protected:
  // Must be declared before file, whose initializer calls dir; members are initialized in
  // declaration order.
  QxTest::TempDir dir;
  UnicodeString file = dir.ufile("chart.ini");
};

TEST_F(ChartFile, SavesPointDecimalsUnderACommaLocaleAndLoadsBack) {
  CChartData chart;
  chart.setClassName(u"CLine");
  chart.setTitle(u"Tension");
  chart.setTag(4);
  chart.setType(2);
  chart.setXAxisTitle(u"t");
  chart.setYAxisTitle(u"U");
  AChartSeries* s = chart.AddSeries();
  s->setTitle(u"L1");
  s->setTag(7);
  s->AddXY(1.5, -0.25);
  s->AddXY(2, 1e-7);
  s->AddXY(3.25, 4);
  chart.AddSeries()->AddXYZ(1, 2, 3);
  chart.AddSeries();  // no values
  {
    // The comma is in force only while saving, and again while loading below. If it leaked into
    // the text, 1.5 would be written as "1,5" and read as two values.
    BTL::CSetDecimalSeparator comma(',');
    chart.SaveToFile(file);
  }
  auto ini = QxTest::ReadWithConfigParser(dir.file("chart.ini"), "cp1252");
  ASSERT_TRUE(ini.has_value());
  auto& c = (*ini)["Chart"];
  EXPECT_EQ(c["Class"], "CLine");
  EXPECT_EQ(c["SeriesCount"], "3");
  EXPECT_EQ(c["Z_AxisTitle"], "");
  auto& s0 = (*ini)["Series_0"];
  EXPECT_EQ(s0["X"], "[1.5,2,3.25]");
  EXPECT_EQ(s0["Type"], "2");
  // The series has type 2, so the Z key must be absent, not merely empty.
  EXPECT_EQ(s0.count("Z"), 0u);
  EXPECT_EQ((*ini)["Series_1"]["Z"], "[3]");
  EXPECT_EQ((*ini)["Series_2"].count("X"), 0u);

  CChartData back;
  {
    BTL::CSetDecimalSeparator comma(',');
    back.LoadFromFile(file);
  }
  EXPECT_EQ(back.getClassName(), u"CLine");
  EXPECT_EQ(back.getTag(), 4);
  EXPECT_EQ(back.getYAxisTitle(), u"U");
  ASSERT_EQ(back.getSeriesCount(), 3);
  AChartSeries* b = back.getSeries(0);
  EXPECT_EQ(b->getTitle(), u"L1");
  EXPECT_EQ(b->getTag(), 7);
  EXPECT_EQ(b->getXCommaText(), u"1.5,2,3.25");
  EXPECT_EQ(b->getYValues()[1], 1e-7);
  EXPECT_EQ(b->getZValues().getCount(), 0);
  EXPECT_EQ(back.getSeries(1)->getZValues()[0], 3);
  EXPECT_EQ(back.getSeries(2)->getType(), 0);
}

TEST_F(ChartFile, MissingSectionsGiveEmptySeriesAndOldSectionsStay) {
  CChartData chart;
  chart.AddSeries()->AddX(1);
  chart.AddSeries()->AddX(2);
  chart.SaveToFile(file);
  chart.ClearSeries();
  chart.SaveToFile(file);
  auto ini = QxTest::ReadWithConfigParser(dir.file("chart.ini"), "cp1252");
  ASSERT_TRUE(ini.has_value());
  EXPECT_EQ((*ini)["Chart"]["SeriesCount"], "0");
  EXPECT_EQ((*ini).count("Series_1"), 1u);  // left in the file, ignored
  CChartData back;
  // A series of its own, to show that loading a chart with SeriesCount 0 removes what was there.
  back.AddSeries();
  back.LoadFromFile(file);
  EXPECT_EQ(back.getSeriesCount(), 0);

  // SeriesCount promises two series but only Series_0 has a section; the second must come out as
  // an empty series of type 0.
  QxTest::WriteBytes(dir.file("more.ini"), "[Chart]\r\nSeriesCount=2\r\n[Series_0]\r\nType=1\r\nX=[4,,5]\r\n");
  back.LoadFromFile(dir.ufile("more.ini"));
  ASSERT_EQ(back.getSeriesCount(), 2);
  EXPECT_EQ(back.getSeries(0)->getXCommaText(), u"4");  // stops at the empty piece
  EXPECT_EQ(back.getSeries(1)->getType(), 0);
}

TEST_F(ChartFile, ABadPieceLeavesTheChartAsItWas) {
  // Series_0 is valid and the bad piece x4 sits in the second series, so the failure comes after
  // part of the chart has been loaded.
  QxTest::WriteBytes(dir.file("bad.ini"),
                     "[Chart]\r\nTitle=New\r\nSeriesCount=2\r\n[Series_0]\r\nType=1\r\nX=[1]\r\n"
                     "[Series_1]\r\nType=2\r\nX=[1,2]\r\nY=[3,x4]\r\n");
  CChartData chart;
  chart.setTitle(u"Old");
  chart.AddSeries()->AddX(9);
  try {
    chart.LoadFromFile(dir.ufile("bad.ini"));
    FAIL() << "no error";
  } catch (const System::Sysutils::EConvertError& e) {
    // Pos counts from 1 and returns 0 when the text is not found.
    EXPECT_NE(e.Message.Pos(u"Series_1"), 0) << e.Message.ToUtf8();
    EXPECT_NE(e.Message.Pos(u"Y"), 0);
  }
  EXPECT_EQ(chart.getTitle(), u"Old");
  ASSERT_EQ(chart.getSeriesCount(), 1);
  EXPECT_EQ(chart.getSeries(0)->getXValues()[0], 9);
}

}  // namespace

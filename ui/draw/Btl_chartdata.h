// The data behind a chart: series of up to three parallel value vectors (X, Y, Z) with
// cached extremes, and a chart of series stored as an ini file (one "Chart" section, one
// "Series_<i>" section per series).
#pragma once

#include "base/Utl_sv_doublevector.h"
#include "base/Utl_sv_simplevector.h"
#include "platform/Platform.h"

namespace BTL {

class AIni;

class AChartSeries {
 public:
  // Any int is a value (Contains compares other values with the type).
  enum EType : int { kNoValues = 0, kX = 1, kXY = 2, kXYZ = 3 };

  AChartSeries();
  // Title, tag, type and values; the extremes are computed anew.
  AChartSeries(const AChartSeries& other);
  // Title, tag, type, values and the cached extremes.
  AChartSeries& operator=(const AChartSeries& other);
  virtual ~AChartSeries();

  UnicodeString getTitle() const { return fTitle; }
  void setTitle(const UnicodeString& title) { fTitle = title; }
  int getTag() const { return fTag; }
  void setTag(int tag) { fTag = tag; }
  int getType() const { return fType; }
  void setType(int type) { fType = type; }
  UTL::CDoubleVector& getXValues() { return fX; }
  UTL::CDoubleVector& getYValues() { return fY; }
  UTL::CDoubleVector& getZValues() { return fZ; }
  const UTL::CDoubleVector& getXValues() const { return fX; }
  const UTL::CDoubleVector& getYValues() const { return fY; }
  const UTL::CDoubleVector& getZValues() const { return fZ; }

  // Type 0, no values, extremes not computed.
  void ClearValues();
  // Each sets the type (1, 2, 3) and appends. The cached extremes stay: call
  // ClearMinMaxValues after adding values to a series whose extremes were read.
  void AddX(double x);
  void AddXY(double x, double y);
  void AddXYZ(double x, double y, double z);
  // kX: any values; kXY: Y too; kXYZ: Z too; another value: equal to the type.
  bool Contains(EType type) const;

  void ClearMinMaxValues();
  // Axis 0, 1, 2 (X, Y, Z), cached (an empty vector gives 0). Another axis: the largest
  // double for the minimum, the smallest positive double for the maximum.
  double GetMinValue(int axis) const;
  double GetMaxValue(int axis) const;
  // The cached extreme of the axis, computed from values when not computed yet.
  double GetMinValue(int axis, const UTL::CDoubleVector& values) const;
  double GetMaxValue(int axis, const UTL::CDoubleVector& values) const;
  double GetMinXValue() const { return GetMinValue(0); }
  double GetMinYValue() const { return GetMinValue(1); }
  double GetMinZValue() const { return GetMinValue(2); }
  double GetMaxXValue() const { return GetMaxValue(0); }
  double GetMaxYValue() const { return GetMaxValue(1); }
  double GetMaxZValue() const { return GetMaxValue(2); }

  // Comma texts with "." as decimal separator.
  UnicodeString getXCommaText() const { return fX.getCommaText(); }
  UnicodeString getYCommaText() const { return fY.getCommaText(); }
  UnicodeString getZCommaText() const { return fZ.getCommaText(); }

  // Not computed: the minimum is the largest double, the maximum the smallest positive one.
  static constexpr double kMinNotComputed = 1.7976931348623157e308;
  static constexpr double kMaxNotComputed = 2.2250738585072014e-308;

 private:
  const UTL::CDoubleVector* Values(int axis) const;

  UnicodeString fTitle;
  int fTag = 0;
  int fType = kNoValues;
  UTL::CDoubleVector fX, fY, fZ;
  mutable double fMin[3];
  mutable double fMax[3];
};

class AChartData {
 public:
  AChartData();
  // Class name, title, tag, type and axis titles. The series are copied by the derived
  // class's copy constructor (the concrete NewSeries is not callable from here).
  AChartData(const AChartData& other);
  // The texts, tag and type; the own series are replaced by copies (NewSeries) of the
  // other's; the extremes are computed anew.
  AChartData& operator=(const AChartData& other);
  virtual ~AChartData();

  // A new series of the concrete class: a copy of source, or empty for null.
  virtual AChartSeries* NewSeries(AChartSeries* source) = 0;
  virtual void SaveToFile(const UnicodeString& fileName) const;
  virtual void LoadFromFile(const UnicodeString& fileName);

  UnicodeString getClassName() const { return fClassName; }
  void setClassName(const UnicodeString& name) { fClassName = name; }
  UnicodeString getTitle() const { return fTitle; }
  void setTitle(const UnicodeString& title) { fTitle = title; }
  int getTag() const { return fTag; }
  void setTag(int tag) { fTag = tag; }
  int getType() const { return fType; }
  void setType(int type) { fType = type; }
  UnicodeString getXAxisTitle() const { return fXAxisTitle; }
  void setXAxisTitle(const UnicodeString& t) { fXAxisTitle = t; }
  UnicodeString getYAxisTitle() const { return fYAxisTitle; }
  void setYAxisTitle(const UnicodeString& t) { fYAxisTitle = t; }
  UnicodeString getZAxisTitle() const { return fZAxisTitle; }
  void setZAxisTitle(const UnicodeString& t) { fZAxisTitle = t; }

  // Appends copies (NewSeries) of the series.
  void AddSeries(const UTL::GSimpleVector<AChartSeries*>& series);
  // Appends a new empty series and returns it.
  AChartSeries* AddSeries();
  // Deletes every series.
  void ClearSeries();
  int getSeriesCount() const { return fSeries.getCount(); }
  // No range check: 0 to count - 1.
  AChartSeries* getSeries(int index) const { return fSeries[unsigned(index)]; }

  void ClearMinMaxValues();
  // Axis 0, 1, 2: the smallest of the series' minima, starting from the largest double
  // (the largest double without series). Another axis gives the largest double.
  double GetMinValue(int axis) const;
  // Axis 0, 1, 2: the largest of the series' maxima, starting from the lowest double.
  // Another axis gives the lowest double.
  double GetMaxValue(int axis) const;
  double GetMinXValue() const { return GetMinValue(0); }
  double GetMinYValue() const { return GetMinValue(1); }
  double GetMinZValue() const { return GetMinValue(2); }
  double GetMaxXValue() const { return GetMaxValue(0); }
  double GetMaxYValue() const { return GetMaxValue(1); }
  double GetMaxZValue() const { return GetMaxValue(2); }

  static constexpr double kMinNotComputed = 1.7976931348623157e308;
  static constexpr double kMaxNotComputed = -1.7976931348623157e308;

 protected:
  // Copies of the other's series appended through NewSeries.
  void CopySeriesOf(const AChartData& other);

 private:
  UnicodeString fClassName;
  UnicodeString fTitle;
  int fTag = 0;
  int fType = 0;
  UnicodeString fXAxisTitle, fYAxisTitle, fZAxisTitle;
  UTL::GSimpleVector<AChartSeries*> fSeries;
  mutable double fMin[3];
  mutable double fMax[3];
};

class CChartSeries : public AChartSeries {
 public:
  CChartSeries() = default;
  CChartSeries(const AChartSeries& other) : AChartSeries(other) {}

  // "Title", "Tag", "Type", and "X", "Y", "Z" as comma texts as far as the type has them.
  void SaveToIni(AIni* ini, const UnicodeString& section) const;
  // Reads them back; a piece of a comma text that is no number raises EConvertError
  // naming the section and key.
  void LoadFromIni(AIni* ini, const UnicodeString& section);
};

class CChartData : public AChartData {
 public:
  CChartData() = default;
  CChartData(const CChartData& other);
  CChartData& operator=(const CChartData& other) {
    AChartData::operator=(other);
    return *this;
  }
  ~CChartData() override = default;

  AChartSeries* NewSeries(AChartSeries* source) override;
  // Through an ini file of the Windows profile functions.
  void SaveToFile(const UnicodeString& fileName) const override;
  void LoadFromFile(const UnicodeString& fileName) override;
  void SaveToIni(AIni* ini) const;
  // A chart that fails to load (EConvertError naming section and key) stays as it was.
  void LoadFromIni(AIni* ini);
};

}  // namespace BTL

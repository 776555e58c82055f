/*
 * Holds chart series and their cached extremes, and moves a chart to and from an ini file. A chart
 * owns its series through raw pointers: they are created by NewSeries, deleted by ClearSeries and
 * the destructor, and duplicated whenever a chart is copied or assigned. Extremes are cached on
 * two levels, per series and per chart, with a sentinel in each slot meaning "not computed".
 * Saving writes the chart's own keys and then one section per series; loading fills a temporary
 * chart and assigns it to the target only at the end.
 */
#include "ui/draw/Btl_chartdata.h"

#include <algorithm>
#include <memory>

#include "io/Btl_ini_ini.h"
#include "io/Btl_ini_inifileex.h"
#include "io/Btl_ini_wininifile.h"

namespace BTL {

// ---------------------------------------------------------------------------
AChartSeries::AChartSeries() { ClearMinMaxValues(); }

AChartSeries::AChartSeries(const AChartSeries& other)
    : fTitle(other.fTitle), fTag(other.fTag), fType(other.fType), fX(other.fX), fY(other.fY), fZ(other.fZ) {
  // fMin and fMax have no initializers, so every constructor must set them. With the sentinels in
  // place, the first getter call scans the copied vectors.
  ClearMinMaxValues();
}

AChartSeries& AChartSeries::operator=(const AChartSeries& other) {
  if (this == &other) return *this;
  fTitle = other.fTitle;
  fTag = other.fTag;
  fType = other.fType;
  fX = other.fX;
  fY = other.fY;
  fZ = other.fZ;
  // The vectors are now equal to the source's, so its cached extremes can be taken over without
  // scanning again.
  std::copy(other.fMin, other.fMin + 3, fMin);
  std::copy(other.fMax, other.fMax + 3, fMax);
  return *this;
}

AChartSeries::~AChartSeries() = default;

void AChartSeries::ClearValues() {
  fType = kNoValues;
  fX.clear();
  fY.clear();
  fZ.clear();
  ClearMinMaxValues();
}

void AChartSeries::AddX(double x) {
  fType = kX;
  fX.push_back(x);
}

void AChartSeries::AddXY(double x, double y) {
  fType = kXY;
  fX.push_back(x);
  fY.push_back(y);
}

void AChartSeries::AddXYZ(double x, double y, double z) {
  fType = kXYZ;
  fX.push_back(x);
  fY.push_back(y);
  fZ.push_back(z);
}

bool AChartSeries::Contains(EType type) const {
  // The types are nested: type 2 contains kX and kXY but not kXYZ. kNoValues falls to the default,
  // so it matches only a series of type 0.
  switch (type) {
    case kX: return fType == kX || fType == kXY || fType == kXYZ;
    case kXY: return fType == kXY || fType == kXYZ;
    case kXYZ: return fType == kXYZ;
    default: return int(type) == fType;
  }
}

void AChartSeries::ClearMinMaxValues() {
  std::fill(fMin, fMin + 3, kMinNotComputed);
  std::fill(fMax, fMax + 3, kMaxNotComputed);
}

const UTL::CDoubleVector* AChartSeries::Values(int axis) const {
  switch (axis) {
    case 0: return &fX;
    case 1: return &fY;
    case 2: return &fZ;
    default: return nullptr;
  }
}

double AChartSeries::GetMinValue(int axis) const {
  const UTL::CDoubleVector* v = Values(axis);
  return v ? GetMinValue(axis, *v) : kMinNotComputed;
}

double AChartSeries::GetMaxValue(int axis) const {
  const UTL::CDoubleVector* v = Values(axis);
  return v ? GetMaxValue(axis, *v) : kMaxNotComputed;
}

double AChartSeries::GetMinValue(int axis, const UTL::CDoubleVector& values) const {
  if (axis < 0 || axis > 2) return kMinNotComputed;
  // The sentinel decides whether to scan. With X values 3 and 1 the first call stores 1; after
  // AddX(-2) the slot still holds 1, and -2 appears only once ClearMinMaxValues has run. The slot
  // is written from a const method, hence the mutable arrays.
  if (fMin[axis] == kMinNotComputed) fMin[axis] = values.GetMinValue();
  return fMin[axis];
}

double AChartSeries::GetMaxValue(int axis, const UTL::CDoubleVector& values) const {
  if (axis < 0 || axis > 2) return kMaxNotComputed;
  if (fMax[axis] == kMaxNotComputed) fMax[axis] = values.GetMaxValue();
  return fMax[axis];
}

// ---------------------------------------------------------------------------
AChartData::AChartData() { ClearMinMaxValues(); }

AChartData::AChartData(const AChartData& other)
    : fClassName(other.fClassName),
      fTitle(other.fTitle),
      fTag(other.fTag),
      fType(other.fType),
      fXAxisTitle(other.fXAxisTitle),
      fYAxisTitle(other.fYAxisTitle),
      fZAxisTitle(other.fZAxisTitle) {
  // Only the caches are set here, fSeries stays empty. During this constructor a NewSeries call
  // would not reach the derived class, so CChartData's copy constructor appends the series
  // afterwards.
  ClearMinMaxValues();
}

AChartData& AChartData::operator=(const AChartData& other) {
  if (this == &other) return *this;
  fClassName = other.fClassName;
  fTitle = other.fTitle;
  fTag = other.fTag;
  fType = other.fType;
  fXAxisTitle = other.fXAxisTitle;
  fYAxisTitle = other.fYAxisTitle;
  fZAxisTitle = other.fZAxisTitle;
  // Frees the own series first, because CopySeriesOf appends. The self-assignment test above is
  // essential: without it this line would delete the very series about to be copied.
  ClearSeries();
  CopySeriesOf(other);
  return *this;
}

AChartData::~AChartData() {
  for (AChartSeries* s : fSeries) delete s;
}

void AChartData::SaveToFile(const UnicodeString&) const {}
void AChartData::LoadFromFile(const UnicodeString&) {}

void AChartData::CopySeriesOf(const AChartData& other) {
  ClearMinMaxValues();
  fSeries.reserve(unsigned(fSeries.getCount() + other.fSeries.getCount()));
  for (AChartSeries* s : other.fSeries) {
    // The unique_ptr owns the copy until push_back has stored the pointer, so an exception there
    // does not leak it. After release the chart is the owner.
    std::unique_ptr<AChartSeries> copy(NewSeries(s));
    fSeries.push_back(copy.get());
    copy.release();
  }
}

void AChartData::AddSeries(const UTL::GSimpleVector<AChartSeries*>& series) {
  ClearMinMaxValues();
  fSeries.reserve(unsigned(fSeries.getCount() + series.getCount()));
  for (AChartSeries* s : series) {
    std::unique_ptr<AChartSeries> copy(NewSeries(s));
    fSeries.push_back(copy.get());
    copy.release();
  }
}

// The chart keeps ownership of the returned series. Its pointer is valid until ClearSeries, an
// assignment to the chart, a successful load or the chart's destruction.
AChartSeries* AChartData::AddSeries() {
  ClearMinMaxValues();
  std::unique_ptr<AChartSeries> s(NewSeries(nullptr));
  fSeries.push_back(s.get());
  return s.release();
}

void AChartData::ClearSeries() {
  ClearMinMaxValues();
  for (AChartSeries* s : fSeries) delete s;
  fSeries.clear();
}

void AChartData::ClearMinMaxValues() {
  std::fill(fMin, fMin + 3, kMinNotComputed);
  std::fill(fMax, fMax + 3, kMaxNotComputed);
}

double AChartData::GetMinValue(int axis) const {
  if (axis < 0 || axis > 2) return kMinNotComputed;
  if (fMin[axis] == kMinNotComputed) {
    double m = kMinNotComputed;
    // Reads through the series' own caches. After adding values to a series whose extremes were
    // read, clear that series first and then the chart; clearing only the chart would pick up the
    // old series extreme again.
    for (const AChartSeries* s : fSeries) m = std::min(m, s->GetMinValue(axis));
    fMin[axis] = m;
  }
  return fMin[axis];
}

double AChartData::GetMaxValue(int axis) const {
  if (axis < 0 || axis > 2) return kMaxNotComputed;
  if (fMax[axis] == kMaxNotComputed) {
    // Starting from the lowest double lets negative maxima win: series maxima of -4 and -9 give
    // -4.
    double m = kMaxNotComputed;
    for (const AChartSeries* s : fSeries) m = std::max(m, s->GetMaxValue(axis));
    fMax[axis] = m;
  }
  return fMax[axis];
}

// ---------------------------------------------------------------------------
namespace {

void SaveSeries(const AChartSeries& s, AIni* ini, const UnicodeString& section) {
  CSetIniSection scope(ini, section);
  ini->WriteString(u"Title", s.getTitle());
  ini->WriteInt(u"Tag", s.getTag());
  ini->WriteInt(u"Type", s.getType());
  // The type decides which vectors are stored: type 1 writes X, type 2 X and Y, type 3 or more all
  // three. Type 0 or a negative type writes no value key.
  if (s.getType() > 0) ini->WriteCommaText(u"X", s.getXCommaText());
  if (s.getType() > 1) ini->WriteCommaText(u"Y", s.getYCommaText());
  if (s.getType() > 2) ini->WriteCommaText(u"Z", s.getZCommaText());
}

void ReadValues(AIni* ini, const UnicodeString& section, const UnicodeString& key, UTL::CDoubleVector& values) {
  // Catches the conversion error only to rethrow it with the place in front, such as "[Series_1]
  // Y: ...", since the converter knows neither section nor key.
  try {
    values.setCommaText(ini->ReadCommaText(key, UnicodeString()));
  } catch (const System::Sysutils::EConvertError& e) {
    throw System::Sysutils::EConvertError(u"[" + section + u"] " + key + u": " + e.Message);
  }
}

void LoadSeries(AChartSeries& s, AIni* ini, const UnicodeString& section) {
  CSetIniSection scope(ini, section);
  s.setTitle(ini->ReadString(u"Title", UnicodeString()));
  s.setTag(ini->ReadInt(u"Tag", 0));
  // The type must be read before the values, because it selects the keys to read. A missing
  // section gives type 0 and therefore no values.
  s.setType(ini->ReadInt(u"Type", 0));
  if (s.getType() > 0) ReadValues(ini, section, u"X", s.getXValues());
  if (s.getType() > 1) ReadValues(ini, section, u"Y", s.getYValues());
  if (s.getType() > 2) ReadValues(ini, section, u"Z", s.getZValues());
  // The vectors were filled through their references, which bypasses the caches, so extremes read
  // before the load have to be dropped.
  s.ClearMinMaxValues();
}

UnicodeString SeriesSection(int i) { return u"Series_" + System::Sysutils::IntToStr(i); }

}  // namespace

void CChartSeries::SaveToIni(AIni* ini, const UnicodeString& section) const { SaveSeries(*this, ini, section); }

void CChartSeries::LoadFromIni(AIni* ini, const UnicodeString& section) { LoadSeries(*this, ini, section); }

// Here the object is already a CChartData, so the virtual NewSeries call inside CopySeriesOf
// creates CChartSeries objects.
CChartData::CChartData(const CChartData& other) : AChartData(other) { CopySeriesOf(other); }

AChartSeries* CChartData::NewSeries(AChartSeries* source) {
  return source ? new CChartSeries(*source) : new CChartSeries;
}

void CChartData::SaveToFile(const UnicodeString& fileName) const {
  CWIN_IniFile ini(fileName);
  CIniWriteBatch batch(&ini);
  SaveToIni(&ini);
  // Reached only when SaveToIni returned normally; an exception leaves the function without this
  // call.
  batch.End();
}

void CChartData::LoadFromFile(const UnicodeString& fileName) {
  CWIN_IniFile ini(fileName);
  LoadFromIni(&ini);
}

void CChartData::SaveToIni(AIni* ini) const {
  CSetIniSection scope(ini, u"Chart");
  ini->WriteString(u"Class", getClassName());
  ini->WriteString(u"Title", getTitle());
  ini->WriteInt(u"Tag", getTag());
  ini->WriteInt(u"Type", getType());
  ini->WriteString(u"X_AxisTitle", getXAxisTitle());
  ini->WriteString(u"Y_AxisTitle", getYAxisTitle());
  ini->WriteString(u"Z_AxisTitle", getZAxisTitle());
  ini->WriteInt(u"SeriesCount", getSeriesCount());
  // Runs after the chart's own keys are written, because SaveSeries selects a section of its own.
  // Sections from an earlier save with more series are not removed; loading ignores them, as it
  // stops at SeriesCount.
  for (int i = 0; i < getSeriesCount(); ++i) SaveSeries(*getSeries(i), ini, SeriesSection(i));
}

void CChartData::LoadFromIni(AIni* ini) {
  // Built aside: a failure leaves this chart as it was.
  CChartData loaded;
  {
    CSetIniSection scope(ini, u"Chart");
    loaded.setClassName(ini->ReadString(u"Class", UnicodeString()));
    loaded.setTitle(ini->ReadString(u"Title", UnicodeString()));
    loaded.setTag(ini->ReadInt(u"Tag", 0));
    loaded.setType(ini->ReadInt(u"Type", 0));
    loaded.setXAxisTitle(ini->ReadString(u"X_AxisTitle", UnicodeString()));
    loaded.setYAxisTitle(ini->ReadString(u"Y_AxisTitle", UnicodeString()));
    loaded.setZAxisTitle(ini->ReadString(u"Z_AxisTitle", UnicodeString()));
    const int count = ini->ReadInt(u"SeriesCount", 0);
    // AddSeries puts the new series into the temporary chart before it is filled, so a failing
    // LoadSeries leaves nothing to free by hand. A missing, zero or negative count adds no series.
    for (int i = 0; i < count; ++i) LoadSeries(*loaded.AddSeries(), ini, SeriesSection(i));
  }
  *this = loaded;
}

}  // namespace BTL

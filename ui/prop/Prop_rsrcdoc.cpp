/*
 * Fills a component document either with the present state of a component tree or with what
 * changed since an earlier snapshot. By default both snapshots use the virtual GetFilter, so the
 * text-only document differs just in the property names it admits. SetOriginalObjects has to run
 * before the tree is altered and SetChanges afterwards; the outcome lands in Objects, which
 * DoWrite saves.
 */
#include "ui/prop/Prop_rsrcdoc.h"

#include "ui/prop/Prop_utilities.h"

namespace PROP {

namespace {

const char16_t* const kTextNames[] = {u"Caption", u"Text", u"Hint", u"Hints", u"Items", u"Lines", u"Filter"};
const char16_t* const kLayoutNames[] = {u"Left",       u"Top",      u"Width",      u"Height",
                                        u"Visible",    u"TabVisible", u"ShortCut", u"Properties",
                                        u"ColumnsCaptions", u"ButtonHeight", u"ButtonWidth"};

// The root and every named component of its tree.
void TakeSnapshot(TComponent* root, const CFilter& filter, CObjects& objects) {
  objects.clear();
  objects.AddObjects(root, &filter);
}

}  // namespace

CRsrcDoc::CRsrcDoc(TComponent* component) : CComponentDoc(component) {}

// A virtual call made here still reaches CRsrcDoc::GetFilter, not an override. A derived class
// with its own filter therefore uses the protected constructor and calls SetMode from its own
// body.
CRsrcDoc::CRsrcDoc(TComponent* component, ERsrcDocSetMode mode) : CComponentDoc(component) { SetMode(mode); }

CRsrcDoc::CRsrcDoc(TComponent* component, bool setOriginal) : CComponentDoc(component) {
  if (setOriginal) SetOriginalObjects();
}

CRsrcDoc::~CRsrcDoc() { delete OriginalObjects; }

void CRsrcDoc::SetMode(ERsrcDocSetMode mode) {
  if (mode == rdsmCurrent)
    SetCurrent();
  else if (mode == rdsmOriginal)
    SetOriginalObjects();
}

void CRsrcDoc::GetFilter(CFilter& filter) const {
  filter.Clear();
  for (const char16_t* name : kTextNames) filter.PropertyNames->Add(name);
  for (const char16_t* name : kLayoutNames) filter.PropertyNames->Add(name);
  filter.FormExcludedPropertyNames->Add(u"Visible");
  filter.ItemPropertyNames->Add(u"Caption");
  filter.ItemPropertyNames->Add(u"Text");
}

void CRsrcDoc::DoWrite(const UnicodeString& fileName) {
  if (Objects->empty()) {
    if (System::Sysutils::FileExists(fileName)) System::Sysutils::DeleteFile(fileName);
    return;
  }
  CComponentDoc::DoWrite(fileName);
}

void CRsrcDoc::SetOriginalObjects() {
  CFilter filter;
  GetFilter(filter);
  SetOriginalObjects(&filter);
}

void CRsrcDoc::SetOriginalObjects(const CFilter* filter) {
  if (!OriginalObjects)
    OriginalObjects = new CObjects();
  else
    OriginalObjects->clear();
  CFilter own;
  if (!filter) {
    GetFilter(own);
    filter = &own;
  }
  TakeSnapshot(Component, *filter, *OriginalObjects);
  // The default filter excludes Visible for forms only, and a caller's filter may admit it, so it
  // is also taken out of the finished snapshot.
  if (CObject* root = OriginalObjects->Find(GetComponentName(Component))) root->DeleteProperty(u"Visible");
}

void CRsrcDoc::GetCurrentObjects(CObjects& objects) const {
  CFilter filter;
  GetFilter(filter);
  TakeSnapshot(Component, filter, objects);
}

void CRsrcDoc::SetCurrent() { GetCurrentObjects(*Objects); }

void CRsrcDoc::SetChanges() {
  Objects->clear();
  // With no initial snapshot Objects stays empty, and a save then deletes the file.
  if (!OriginalObjects) return;
  CObjects current;
  GetCurrentObjects(current);
  OriginalObjects->GetDifferenceOf(current, *Objects);
}

CRsrcDoc_OnlyText::CRsrcDoc_OnlyText(TComponent* component, ERsrcDocSetMode mode) : CRsrcDoc(component) {
  SetMode(mode);
}

void CRsrcDoc_OnlyText::GetFilter(CFilter& filter) const {
  filter.Clear();
  for (const char16_t* name : kTextNames) filter.PropertyNames->Add(name);
}

}  // namespace PROP

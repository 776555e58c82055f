/*
 * Keeps the lines of a check list box and the records of a dataset in step, in both directions.
 * InsertItems reads all records into lines, UpdateItem refreshes one line after an edit, and
 * SetCurrValue and SetAllStates write states back. A line is tied to its record by the key kept as
 * its object, not by its position. The fBusy flag is shared by these paths: whoever moves or edits
 * the dataset holds it, so that the link events this causes return at once. The field pointers are
 * set by InsertItems and must be forgotten whenever the dataset closes or the source changes.
 */
#include "db/controls/Ctl_dbchecklistbox.h"

#include <exception>

#include "base/Btl_str_cstringsearchinstrings.h"
#include "db/controls/Ctl_checkdblistbox.h"
#include "db/controls/Db_testsupport.h"
#include "db/datasets/Db_datalinks.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_datasetutils.h"
#include "db/datasets/Db_dbexception.h"
#include "db/datasets/Db_recordid.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/win/Win_keys.h"

using System::Classes::ssAlt;
using System::Classes::ssCtrl;
using System::Classes::ssShift;
using Vcl::Stdctrls::cbChecked;
using Vcl::Stdctrls::cbGrayed;
using Vcl::Stdctrls::cbUnchecked;

namespace {

// Sets a flag for a block and clears it on every exit.
class CBusy {
 public:
  // Does not nest: the destructor sets the flag to false whatever it was before. Each user
  // therefore returns early when fBusy is already set.
  explicit CBusy(bool& flag) : fFlag(flag) { fFlag = true; }
  ~CBusy() { fFlag = false; }
  CBusy(const CBusy&) = delete;
  CBusy& operator=(const CBusy&) = delete;

 private:
  bool& fFlag;
};

// The key travels in the pointer value itself and is never followed as an address. A key above 32
// bits, such as 4294967297, survives only where intptr_t has 64 bits.
System::TObject* KeyObject(int64_t key) { return reinterpret_cast<System::TObject*>(static_cast<intptr_t>(key)); }

}  // namespace

void TCTL_DBCheckListBox::Publish(System::Typinfo::TPublisher<TCTL_DBCheckListBox>& p) {
  p.Prop(u"DataSource", &TCTL_DBCheckListBox::getDataSource, &TCTL_DBCheckListBox::setDataSource);
  p.Prop(u"KeyFieldName", &TCTL_DBCheckListBox::getKeyFieldName, &TCTL_DBCheckListBox::setKeyFieldName);
  p.Prop(u"ItemFieldName", &TCTL_DBCheckListBox::getItemFieldName, &TCTL_DBCheckListBox::setItemFieldName);
  p.Prop(u"ValueFieldName", &TCTL_DBCheckListBox::getValueFieldName, &TCTL_DBCheckListBox::setValueFieldName);
  p.Prop(u"ValueUnchecked", &TCTL_DBCheckListBox::getValueUnchecked, &TCTL_DBCheckListBox::setValueUnchecked);
  p.Prop(u"ValueChecked", &TCTL_DBCheckListBox::getValueChecked, &TCTL_DBCheckListBox::setValueChecked);
  p.Prop(u"ValueGrayed", &TCTL_DBCheckListBox::getValueGrayed, &TCTL_DBCheckListBox::setValueGrayed);
  p.Prop(u"FindControl", &TCTL_DBCheckListBox::getFindControl, &TCTL_DBCheckListBox::setFindControl);
  p.Prop(u"FindRepeatControl", &TCTL_DBCheckListBox::getFindRepeatControl,
         &TCTL_DBCheckListBox::setFindRepeatControl);
  p.Prop(u"CheckAllControl", &TCTL_DBCheckListBox::getCheckAllControl, &TCTL_DBCheckListBox::setCheckAllControl);
  p.Prop(u"UncheckAllControl", &TCTL_DBCheckListBox::getUncheckAllControl,
         &TCTL_DBCheckListBox::setUncheckAllControl);
  p.Prop(u"ReadOnly", &TCTL_DBCheckListBox::getReadOnly, &TCTL_DBCheckListBox::setReadOnly).Default(false);
}

TCTL_DBCheckListBox::TCTL_DBCheckListBox(TComponent* owner)
    : TCheckListBox(owner), fDataLink(new DB::CDataLink(nullptr, true)), fSearcher(nullptr) {
  // The searcher works on the list's own Items, so it sees the lines as they are at the time of a
  // search.
  fSearcher = new BTL::CStringSearchInStrings(Items());
  fDataLink->OnActiveChanged = DB::TDataLinkActiveEvent(this, &TCTL_DBCheckListBox::ActiveChanged);
  fDataLink->OnEditingChanged = DB::TDataLinkEvent(this, &TCTL_DBCheckListBox::EditingChanged);
}

TCTL_DBCheckListBox::~TCTL_DBCheckListBox() {
  // The buttons can outlive the box, so their click handlers are taken off before anything else
  // goes.
  ReleaseControl(fFindControl);
  ReleaseControl(fFindRepeatControl);
  ReleaseControl(fCheckAllControl);
  ReleaseControl(fUncheckAllControl);
  if (fDataSource) fDataSource->RemoveFreeNotification(this);
  // The member is emptied before the link is deleted, so a Notification that arrives during the
  // deletion finds null and leaves the link alone.
  DB::CDataLink* link = fDataLink;
  fDataLink = nullptr;
  delete link;
  delete fSearcher;
}

// ---- properties

TCTL_DBCheckListBox::TDataSource* TCTL_DBCheckListBox::getDataSource() const { return fDataSource; }

void TCTL_DBCheckListBox::setDataSource(TDataSource* source) {
  if (source == fDataSource) return;
  if (fDataSource) fDataSource->RemoveFreeNotification(this);
  fDataSource = source;
  // The field pointers belong to the old source's dataset, so they go before the link moves to the
  // new one.
  ForgetFields();
  fDataLink->SetDataSource(source);
  if (source) source->FreeNotification(this);
  InsertItems();
}

void TCTL_DBCheckListBox::setKeyFieldName(const UnicodeString& name) {
  if (name == fKeyFieldName) return;
  fKeyFieldName = name;
  // With an empty name the box is not ready and InsertItems returns, so the old lines stay until
  // the dataset closes or a usable name is set.
  InsertItems();
}

void TCTL_DBCheckListBox::setItemFieldName(const UnicodeString& name) {
  if (name == fItemFieldName) return;
  fItemFieldName = name;
  InsertItems();
}

void TCTL_DBCheckListBox::setValueFieldName(const UnicodeString& name) {
  if (name == fValueFieldName) return;
  fValueFieldName = name;
  InsertItems();
}

void TCTL_DBCheckListBox::setFindControl(TControl* control) {
  SetControl(fFindControl, control, &TCTL_DBCheckListBox::DoFind);
}

void TCTL_DBCheckListBox::setFindRepeatControl(TControl* control) {
  SetControl(fFindRepeatControl, control, &TCTL_DBCheckListBox::DoFindRepeat);
}

void TCTL_DBCheckListBox::setCheckAllControl(TControl* control) {
  SetControl(fCheckAllControl, control, &TCTL_DBCheckListBox::DoCheckAll);
  UpdateControlsEnabled();
}

void TCTL_DBCheckListBox::setUncheckAllControl(TControl* control) {
  SetControl(fUncheckAllControl, control, &TCTL_DBCheckListBox::DoUncheckAll);
  UpdateControlsEnabled();
}

void TCTL_DBCheckListBox::SetControl(TControl*& slot, TControl* control,
                                     void (TCTL_DBCheckListBox::*handler)(System::TObject*)) {
  // Giving the same control again changes nothing; otherwise the old control is released first, so
  // one slot never leaves two controls clicking into the box.
  if (control == slot) return;
  ReleaseControl(slot);
  slot = control;
  if (control) {
    control->SetOnClick(System::Classes::TNotifyEvent(this, handler));
    // Asks to be told when the control is destroyed, which lets Notification empty the slot.
    control->FreeNotification(this);
  }
}

// The control no longer clicks into this box.
void TCTL_DBCheckListBox::ReleaseControl(TControl*& slot) {
  if (!slot) return;
  slot->SetOnClick(System::Classes::TNotifyEvent());
  slot->RemoveFreeNotification(this);
  slot = nullptr;
}

void TCTL_DBCheckListBox::setReadOnly(bool v) {
  if (v == fReadOnly) return;
  fReadOnly = v;
  fDataLink->SetReadOnly(v);
  UpdateControlsEnabled();
}

void TCTL_DBCheckListBox::UpdateControlsEnabled() {
  // Read-only switches off only the two buttons that write; the find controls stay usable.
  if (fCheckAllControl) fCheckAllControl->SetEnabled(!fReadOnly);
  if (fUncheckAllControl) fUncheckAllControl->SetEnabled(!fReadOnly);
}

void TCTL_DBCheckListBox::Notification(TComponent* component, System::Classes::TOperation operation) {
  TCheckListBox::Notification(component, operation);
  if (operation != System::Classes::opRemove || !component) return;
  // The source is being destroyed, so it is only dropped here. RemoveFreeNotification is not
  // called on it, unlike in setDataSource.
  if (fDataSource && component == static_cast<TComponent*>(fDataSource)) {
    fDataSource = nullptr;
    ForgetFields();
    if (fDataLink) fDataLink->SetDataSource(nullptr);
  }
  // Every slot is compared, because the same control may have been given for more than one
  // purpose. The dying control's click handler is not touched.
  for (TControl** slot : {&fFindControl, &fFindRepeatControl, &fCheckAllControl, &fUncheckAllControl})
    if (*slot && component == static_cast<TComponent*>(*slot)) *slot = nullptr;
}

// ---- lines

bool TCTL_DBCheckListBox::IsReady() const {
  return fDataSource && fDataSource->DataSet() && fDataSource->DataSet()->Active() && !fKeyFieldName.IsEmpty() &&
         !fItemFieldName.IsEmpty() && !fValueFieldName.IsEmpty();
}

void TCTL_DBCheckListBox::ForgetFields() {
  fKeyField = nullptr;
  fItemField = nullptr;
  fValueField = nullptr;
}

Vcl::Stdctrls::TCheckBoxState TCTL_DBCheckListBox::ValueToState(const UnicodeString& text) const {
  // The order decides when two texts are equal: if ValueUnchecked and ValueChecked are both "1",
  // the line shows unchecked.
  if (text == fValueUnchecked) return cbUnchecked;
  if (text == fValueChecked) return cbChecked;
  return cbGrayed;
}

System::UnicodeString TCTL_DBCheckListBox::StateToValue(TCheckBoxState state) const {
  switch (state) {
    case cbUnchecked: return fValueUnchecked;
    case cbChecked: return fValueChecked;
    // Not the reverse of ValueToState for every text: with the defaults a stored "7" reads as
    // grayed, but grayed is written as "2".
    default: return fValueGrayed;
  }
}

int64_t TCTL_DBCheckListBox::LineKey(int index) const {
  return static_cast<int64_t>(reinterpret_cast<intptr_t>(Items()->Objects(index)));
}

void TCTL_DBCheckListBox::InsertItems() {
  if (fBusy || !IsReady()) return;
  CBusy busy(fBusy);
  TDataSet* ds = fDataSource->DataSet();
  Data::Db::TField* key = ds->FindField(fKeyFieldName);
  Data::Db::TField* item = ds->FindField(fItemFieldName);
  Data::Db::TField* value = ds->FindField(fValueFieldName);
  // Leaves before anything is changed, so an unknown field name keeps both the old lines and the
  // field pointers of the last successful build.
  if (!key || !item || !value) return;
  fKeyField = key;
  fItemField = item;
  fValueField = value;
  {
    // Walking the records moves the dataset, so its position is held for this block and given back
    // at its end, also when reading fails.
    DB::CBookmarkAndBusy position(ds);
    System::Classes::TStrings* lines = Items();
    lines->BeginUpdate();
    try {
      lines->Clear();
      // Filled in step with the lines, so states[i] belongs to line i.
      std::vector<TCheckBoxState> states;
      for (ds->First(); !ds->Eof(); ds->Next()) {
        lines->AddObject(item->Text(), KeyObject(DB::GetID(key)));
        states.push_back(ValueToState(value->AsString()));
      }
      lines->EndUpdate();
      for (size_t i = 0; i < states.size(); ++i) SetState(int(i), states[i]);
    } catch (...) {
      lines->EndUpdate();
      throw;
    }
  }
  // Must come after the block above, when the dataset is back on its own record; inside it, RecNo
  // would still tell where the walk ended.
  UpdateItemIndex();
}

void TCTL_DBCheckListBox::UpdateItemIndex() {
  if (!fDataSource || !fDataSource->DataSet()) return;
  const int recNo = fDataSource->DataSet()->RecNo();
  if (recNo < 1) return;
  if (recNo <= Items()->Count()) SetItemIndex(recNo - 1);
}

void TCTL_DBCheckListBox::ActiveChanged(TDataSet*, bool active) {
  if (active) return InsertItems();
  // The fields must not be used once the dataset is closed; with the pointers null, UpdateItem and
  // both writing methods return early.
  ForgetFields();
  Items()->Clear();
}

void TCTL_DBCheckListBox::EditingChanged(TDataSet*) { UpdateItem(); }

void TCTL_DBCheckListBox::UpdateItem() {
  if (fBusy || !fKeyField || !fValueField || !IsReady()) return;
  // The line is looked up by key, so it is found even when lines and records no longer stand at
  // the same positions. A record without a line is ignored.
  const int index = Items()->IndexOfObject(KeyObject(DB::GetID(fKeyField)));
  if (index < 0) return;
  const TCheckBoxState state = ValueToState(fValueField->AsString());
  if (State(index) == state) return;
  // While the state is set from the record, a call back into SetCurrValue returns at once and
  // cannot write it out again.
  CBusy busy(fBusy);
  SetState(index, state);
}

// ---- writing

void TCTL_DBCheckListBox::ToggleItem(int index) {
  if (fReadOnly) return;  // a press only selects the line
  TCheckListBox::ToggleItem(index);
}

void TCTL_DBCheckListBox::ClickCheck() {
  // The write comes second because it reads the line's state as it is after the tick.
  TCheckListBox::ClickCheck();
  SetCurrValue();
}

void TCTL_DBCheckListBox::SetCurrValue() {
  if (fReadOnly || fBusy || !fValueField || !IsReady()) return;
  const int index = ItemIndex();
  if (index < 0 || index >= Items()->Count()) return;
  TDataSet* ds = fDataSource->DataSet();
  // Taken before the dataset moves or is edited, so no event on the way can alter what will be
  // written.
  const UnicodeString text = StateToValue(State(index));
  bool found = false;
  {
    CBusy busy(fBusy);
    // Moves the dataset to the line's record and leaves it there, so the ticked line and the
    // current record agree afterwards.
    found = DB::Locate(ds, fKeyFieldName, LineKey(index));
    // A record that already holds the text is not put into edit mode, so BeforeEdit and a needless
    // post are avoided.
    if (found && fValueField->AsString() != text) {
      DB::CEditRecord record(ds);  // cancelled, not posted, when setting the value fails
      fValueField->SetAsString(text);
    }
  }
  // The line's record is gone: nothing is written, the lines show the records again.
  if (!found) InsertItems();
}

void TCTL_DBCheckListBox::SetAllStates(TCheckBoxState state) {
  if (fBusy || !fValueField || !IsReady() || fReadOnly) return;
  TDataSet* ds = fDataSource->DataSet();
  const UnicodeString text = StateToValue(state);
  // Carries the exception out of the busy block: InsertItems does nothing while fBusy is set, so
  // the lines can be rebuilt only after that block has ended.
  std::exception_ptr failure;
  {
    CBusy busy(fBusy);
    try {
      // Declared inside the try, so the position is given back before the handler below keeps the
      // exception.
      DB::CBookmarkAndBusy position(ds);
      for (ds->First(); !ds->Eof(); ds->Next()) {
        // Only differing records are edited. With values 1, 7, 0, 0 and the text "1", three of the
        // four are written.
        if (fValueField->AsString() == text) continue;
        DB::CEditRecord record(ds);
        fValueField->SetAsString(text);
      }
    } catch (...) {
      failure = std::current_exception();
    }
  }
  if (failure) {
    // The records written before the failure stay written: the lines show them.
    try {
      // A second failure while rebuilding is swallowed, so the caller gets the first one, which
      // tells why the write stopped.
      InsertItems();
    } catch (...) {
    }
    std::rethrow_exception(failure);
  }
  // Reached only when every record holds the text, so the lines take the state without being read
  // again.
  for (int i = 0; i < Items()->Count(); ++i) SetState(i, state);
}

void TCTL_DBCheckListBox::DoCheckAll(System::TObject*) { SetAllStates(cbChecked); }

void TCTL_DBCheckListBox::DoUncheckAll(System::TObject*) { SetAllStates(cbUnchecked); }

// ---- find

void TCTL_DBCheckListBox::DoFind(System::TObject*) {
  fSearcher->StartIndex = ItemIndex();
  const int found = fSearcher->Execute();
  // A negative result means nothing was found or chosen, and the selection stays where it was.
  if (found >= 0) SetItemIndex(found);
}

void TCTL_DBCheckListBox::DoFindRepeat(System::TObject*) {
  fSearcher->StartIndex = ItemIndex();
  const int found = fSearcher->Repeat();
  if (found >= 0) SetItemIndex(found);
}

void TCTL_DBCheckListBox::KeyDown(WORD& key, System::Classes::TShiftState shift) {
  DB::ExecuteTestSupport(fDataSource, key, shift);
  // Keeps only the three modifier keys of the shift state, so a mouse button held down does not
  // spoil the comparison.
  const System::Classes::TShiftState mods = shift * (System::Classes::TShiftState() << ssShift << ssCtrl << ssAlt);
  if (key == 'F' && mods == (System::Classes::TShiftState() << ssCtrl)) {
    // A zero key marks the press as used; the inherited handler still runs but gets no F to act
    // on.
    key = 0;
    DoFind(this);
  } else if (key == VK_F3 && mods.Empty()) {
    key = 0;
    DoFindRepeat(this);
  } else if (key == VK_SPACE && fReadOnly) {
    // Swallows the space bar before the inherited handler can toggle the line; ToggleItem refuses
    // as well when read-only.
    key = 0;
  }
  TCheckListBox::KeyDown(key, shift);
}

// ---------------------------------------------------------------------------
namespace Ctl_dbchecklistbox {

void Register() {
  try {
    System::Classes::RegisterComponents(u"TVR_DB", {TCTL_DBCheckListBox::StaticClass()});
  } catch (const System::Sysutils::Exception& e) {
    Ctl_checkdblistbox::AppendRegistrationFailure(e.Message, u"TCTL_DBCheckListBox", 38);
  }
}

}  // namespace Ctl_dbchecklistbox

// The tool panel: a row (or column) of twenty speed buttons for the usual operations on a
// grid and its dataset. The panel lays the buttons out, loads their glyphs and hints, keeps
// a keyboard focus among them and reports clicks through OnClick, BeforeAction and
// AfterAction; the real work is attached from outside through getButton(kind).
//
// Layout: every visible button has the same share of the panel's width (Horizontal) or
// height (Vertical); the remainder pixels are spread over the buttons. With Align none the
// panel shrinks to a whole multiple of the visible count. Hidden buttons lie just outside.
//
// Glyphs: the bitmap resource "DB_TOOL_<KIND>" in the master style's variant (dark styles:
// "_DARK"), two images side by side (normal, disabled). A kind without a bitmap keeps an
// empty glyph.
#pragma once

#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_closure.h"
#include "platform/rtl/Rtl_set.h"
#include "platform/rtl/Rtl_typinfo.h"
#include "platform/vcl/Vcl_buttons.h"
#include "platform/vcl/Vcl_extctrls.h"

namespace BTL {
enum class EFlatStyle : int { Standard = 0, Flat = 1, System = 2 };
inline const System::Typinfo::TTypeInfo* PlatformTypeInfo(EFlatStyle*) {
  static const System::Typinfo::TTypeInfo* info =
      System::Typinfo::Detail::EnumType(u"EFlatStyle", u"Standard, Flat, System", {0, 1, 2});
  return info;
}
}  // namespace BTL

enum class EDB_ToolBtn : unsigned char {
  Dup = 0,
  Filter,
  AddFieldFilter_AND,
  AddFieldFilter_OR,
  DelLastFieldFilter,
  ClearFilter,
  Sort_Edit,
  Sort_AddAndEdit,
  Sort_ASC,
  Sort_DESC,
  Sort_Remove,
  Sort_Clear,
  Find,
  FindRepeat,
  SetColValues,
  CountRecords,
  Action,
  StartTransaction,
  Commit,
  Rollback
};
constexpr int kDB_ToolBtnCount = 20;
using EDB_ToolBtns = System::Set<EDB_ToolBtn, 0, 19>;

enum class EDB_ToolsKind : int { Horizontal = 0, Vertical = 1 };

const System::Typinfo::TTypeInfo* PlatformTypeInfo(EDB_ToolBtn*);
const System::Typinfo::TTypeInfo* PlatformTypeInfo(EDB_ToolsKind*);
PLATFORM_SET_TYPEINFO(EDB_ToolBtns)

class TDB_Tools;
using DB_ToolClickT = System::TClosure<void(TDB_Tools* iSender, EDB_ToolBtn iButton)>;

// The kind's name as in the resource and text keys ("Dup", "Sort_ASC", ...).
System::UnicodeString DB_ToolBtnName(EDB_ToolBtn kind);
// "kIDS_DB_ToolButton_<name>", in section "ids_DB".
System::UnicodeString DB_ToolBtnHintKey(EDB_ToolBtn kind);
// "DB_TOOL_<NAME>" (upper case, before the style's variant).
System::UnicodeString DB_ToolBtnResourceBase(EDB_ToolBtn kind);

class TDB_ToolButton : public Vcl::Buttons::TSpeedButton {
  PLATFORM_COMPONENT_CLASS(TDB_ToolButton, Vcl::Buttons::TSpeedButton, "TDB_ToolButton")
 public:
  explicit TDB_ToolButton(System::Classes::TComponent* owner);
  EDB_ToolBtn fIndex = EDB_ToolBtn::Dup;

 protected:
  void Paint() override;
  void MouseDown(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) override;
  void MouseUp(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) override;
};

class TDB_ToolDataLink : public Data::Db::TDataLink {
  PLATFORM_CLASS(TDB_ToolDataLink, Data::Db::TDataLink, "TDB_ToolDataLink")
 public:
  explicit TDB_ToolDataLink(TDB_Tools* tools);

 protected:
  void ActiveChanged() override;
  void DataSetChanged() override;
  void EditingChanged() override;
  void FocusControl(Data::Db::TField** field) override;

 private:
  TDB_Tools* fTools;
};

class TDB_Tools : public Vcl::Extctrls::TCustomPanel {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDB_Tools, Vcl::Extctrls::TCustomPanel, "TDB_Tools")
 public:
  using TComponent = System::Classes::TComponent;
  using TShiftState = System::Classes::TShiftState;

  explicit TDB_Tools(TComponent* owner);
  ~TDB_Tools() override;

  TDB_ToolButton* getButton(EDB_ToolBtn kind) const { return fButtons[int(kind)]; }

  // ---- published
  Data::Db::TDataSource* getDataSource() const;
  void setDataSource(Data::Db::TDataSource* source);
  EDB_ToolBtns getVisible() const { return fVisibleButtons; }
  void setVisible(EDB_ToolBtns buttons);
  BTL::EFlatStyle getFlatStyle() const { return fFlatStyle; }
  void setFlatStyle(BTL::EFlatStyle style);
  EDB_ToolsKind getKind() const { return fKind; }
  void setKind(EDB_ToolsKind kind);
  DB_ToolClickT OnClick;
  DB_ToolClickT BeforeAction;
  DB_ToolClickT AfterAction;
  DB_ToolClickT getOnClick() const { return OnClick; }
  void setOnClick(DB_ToolClickT e) { OnClick = e; }
  DB_ToolClickT getBeforeAction() const { return BeforeAction; }
  void setBeforeAction(DB_ToolClickT e) { BeforeAction = e; }
  DB_ToolClickT getAfterAction() const { return AfterAction; }
  void setAfterAction(DB_ToolClickT e) { AfterAction = e; }

  Data::Db::TField* getField() const { return fField; }
  // Stores the current field when it differs and updates the controls.
  void setField(Data::Db::TField* field);

  bool getFlat() const { return fFlat; }
  void UpdateFlat();
  void setFlat(bool flat);

  // Lays the buttons out for that size; width and height come back corrected.
  void SetSize(int& width, int& height);
  // Raises width and height to the minimum for the visible buttons; their count (at least
  // 1), 0 while loading.
  int CalcMinSize(int& width, int& height);

  void SetButtonGlyphs();
  virtual void SetButtonGlyph(EDB_ToolBtn kind);
  virtual void DoAction(EDB_ToolBtn kind);

  void ActiveChanged();
  void DataChanged();
  void EditingChanged();
  void UpdateControls();

  void BtnClick(EDB_ToolBtn kind);
  void ClickHandler(System::TObject* sender);
  void BtnMouseDown(System::TObject* sender, Vcl::Controls::TMouseButton button, TShiftState shift, int x, int y);

  // Computed by the layout.
  int ButtonWidth() const { return fButtonWidth; }
  int ButtonHeight() const { return fButtonHeight; }
  int FocusedButton() const { return fFocusedButton; }
  bool Busy() const { return fBusy; }

  void SetBounds(int left, int top, int width, int height) override;
  void Loaded() override;
  void Dispatch(void* message) override;
  void GetChildren(System::Classes::TGetChildProc proc, TComponent* root) override;
  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 protected:
  void InitButtons();
  void CreateWnd() override;
  void Paint() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  bool WantsKey(WORD key) const override;
  bool AcceptsFocus() const override { return TabStop(); }
  void DoEnter() override;
  void DoExit() override;

 private:
  friend class TDB_ToolButton;
  void RepaintButton(int index);

  TDB_ToolDataLink* fDataLink = nullptr;
  Data::Db::TField* fField = nullptr;
  EDB_ToolBtns fVisibleButtons;
  int fButtonWidth = 0;
  int fButtonHeight = 0;
  int fMinBtnWidth = 20;
  int fMinBtnHeight = 18;
  bool fBusy = false;
  BTL::EFlatStyle fFlatStyle = BTL::EFlatStyle::Standard;
  bool fFlat = false;
  EDB_ToolsKind fKind = EDB_ToolsKind::Horizontal;
  int fMasterStyleID = 0;
  int fFocusedButton = 0;
  TDB_ToolButton* fButtons[kDB_ToolBtnCount] = {};
};

namespace C_db_tools {
// Puts TDB_Tools on the palette page "TVR_VTV".
void Register();
}  // namespace C_db_tools

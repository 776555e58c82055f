// Buttons that show a glyph of the library's icon set in the light or dark variant of the
// current master style, reloaded after a style change: the bit button when its window is
// created again, the speed button when it paints next. Each remembers the number of the
// master style it loaded for, so a glyph loads at most once per style change.
//
// A bit button shows an icon when its VCL Kind is bkCustom, Kind2 is Icon and Icon is not
// None; a speed button when Kind is Icon and Icon is not None. The speed button can be a
// tool-bar separator, and reports its clicks with the shift state of the mouse press.
#pragma once

#include <cstdint>

#include "ui/controls/Btl_icons.h"

enum class EBitBtnKind : uint8_t { Custom, Icon };
enum class ESpeedButtonKind : uint8_t { Custom, Separator, Icon };
const System::Typinfo::TTypeInfo* PlatformTypeInfo(EBitBtnKind*);
const System::Typinfo::TTypeInfo* PlatformTypeInfo(ESpeedButtonKind*);

using ClickExEventT = System::TClosure<void(System::TObject* iSender, System::Classes::TShiftState iShift)>;

class TCTL_BitBtn : public Vcl::Buttons::TBitBtn {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_BitBtn, TBitBtn, "TCTL_BitBtn")
 public:
  explicit TCTL_BitBtn(System::Classes::TComponent* owner);
  ~TCTL_BitBtn() override;

  EBitBtnKind Kind2() const { return FKind2; }
  // Icon: the VCL Kind becomes bkCustom and the glyph loads; Custom keeps the glyph.
  void setKind2(EBitBtnKind value);
  BTL::EIcon Icon() const { return FIcon; }
  // Not None: Kind bkCustom and Kind2 Icon. The glyph loads (with None the old one stays).
  void setIcon(BTL::EIcon value);

  // Loads the icon's glyph for the current master style when the button shows an icon.
  void LoadButtonGlyph();
  // The same, only when the master style changed since the glyph was loaded.
  void UpdateButtonGlyph();

 protected:
  void CreateWnd() override;

 private:
  bool ShowsIcon() const;
  EBitBtnKind FKind2 = EBitBtnKind::Custom;
  BTL::EIcon FIcon = BTL::EIcon::None;
  int32_t FStyleID = 0;
};

class TCTL_SpeedButton : public Vcl::Buttons::TSpeedButton {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_SpeedButton, TSpeedButton, "TCTL_SpeedButton")
 public:
  explicit TCTL_SpeedButton(System::Classes::TComponent* owner);
  ~TCTL_SpeedButton() override;

  ESpeedButtonKind Kind() const { return FKind; }
  // Separator: no caption, disabled, flat, transparent, no glyph, no hint (kept when the
  // kind changes again). Icon: the glyph loads.
  void setKind(ESpeedButtonKind value);
  BTL::EIcon Icon() const { return FIcon; }
  // Not None: Kind Icon (without the separator changes). The glyph loads.
  void setIcon(BTL::EIcon value);
  ClickExEventT OnClickEx() const { return FOnClickEx; }
  void SetOnClickEx(ClickExEventT e) { FOnClickEx = e; }

  void LoadButtonGlyph();
  void UpdateButtonGlyph();

  // OnClick, then OnClickEx with the shift state of the last mouse press (which is then
  // forgotten).
  void Click() override;

 protected:
  void Paint() override;
  void MouseDown(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) override;
  void MouseUp(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) override;

 private:
  bool ShowsIcon() const;
  ESpeedButtonKind FKind = ESpeedButtonKind::Custom;
  BTL::EIcon FIcon = BTL::EIcon::None;
  int32_t FStyleID = 0;
  ClickExEventT FOnClickEx;
  System::Classes::TShiftState FShift;
};

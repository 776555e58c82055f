// Look and feel and skins of the outside control library.
//
// A TcxLookAndFeel belongs to a control (its owner) and says how the control is painted:
// its own SkinName/NativeStyle when they are in AssignedValues, otherwise those of the root
// look and feel, which the one TdxSkinController sets. Listeners are told of changes (once
// per BeginUpdate/EndUpdate bracket) and of the look and feel's destruction; it holds a
// counted reference to each listener until then.
//
// The painters manager lists the painters: the four kind painters ("Standard", "Flat",
// "UltraFlat", "Office11"), one skin painter (TdxSkinLookAndFeelPainter) per skin we
// carry, and the adapter painter "VCLStyle", which is no skin painter and follows the
// active VCL style. A painter gives a name and a palette; nothing is painted here.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_set.h"
#include "platform/rtl/Rtl_string.h"

class QPalette;

namespace Cxlookandfeels {

using System::UnicodeString;

enum TcxLookAndFeelValue : unsigned char { lfvKind, lfvNativeStyle, lfvSkinName, lfvScrollbarMode };
using TcxLookAndFeelValues = System::Set<TcxLookAndFeelValue, lfvKind, lfvScrollbarMode>;

class TcxLookAndFeel;

struct PLATFORM_API IcxLookAndFeelNotificationListener : virtual System::IInterface {
  static constexpr System::TGUID IID{0x205538BF, 0xF19E, 0x4285, {0xB1, 0x1F, 0xB1, 0x82, 0xD9, 0x63, 0x5F, 0x6E}};
  virtual System::TObject* GetObject() = 0;
  virtual void MasterLookAndFeelChanged(TcxLookAndFeel* sender, TcxLookAndFeelValues changedValues) = 0;
  virtual void MasterLookAndFeelDestroying(TcxLookAndFeel* sender) = 0;
};

struct PLATFORM_API IcxLookAndFeelNotificationListener2 : virtual System::IInterface {
  static constexpr System::TGUID IID{0xCB3B1F5A, 0x1A1E, 0x4A4B, {0x9F, 0x3E, 0x39, 0x5D, 0x0B, 0x7E, 0x21, 0x44}};
  virtual void MasterLookAndFeelBeginChange(TcxLookAndFeel* sender) = 0;
  virtual void MasterLookAndFeelEndChange(TcxLookAndFeel* sender) = 0;
};

class PLATFORM_API TcxLookAndFeel : public System::Classes::TPersistent {
  PLATFORM_CLASS(TcxLookAndFeel, System::Classes::TPersistent, "TcxLookAndFeel")
 public:
  explicit TcxLookAndFeel(System::Classes::TPersistent* owner);
  ~TcxLookAndFeel() override;

  System::Classes::TPersistent* GetOwner() override { return owner_; }
  System::Classes::TPersistent* Owner() const { return owner_; }

  // Setting a value assigns it (adds it to AssignedValues).
  UnicodeString SkinName() const { return skinName_; }
  void SetSkinName(const UnicodeString& name);
  bool NativeStyle() const { return nativeStyle_; }
  void SetNativeStyle(bool on);
  TcxLookAndFeelValues AssignedValues() const { return assigned_; }
  void SetAssignedValues(TcxLookAndFeelValues values);

  // What the control shows: its own values where assigned, else the root's.
  UnicodeString ActiveSkinName() const;
  bool ActiveNativeStyle() const;

  void BeginUpdate();
  void EndUpdate();

  // A listener is added once; the look and feel holds a reference to it.
  void AddChangeListener(IcxLookAndFeelNotificationListener* listener);
  void RemoveChangeListener(IcxLookAndFeelNotificationListener* listener);
  int ChangeListenerCount() const { return int(listeners_.size()); }
  // Completed changes (each EndUpdate bracket with a change counts once).
  int ChangeCount() const { return changeCount_; }

 private:
  void Changed(TcxLookAndFeelValue value);

  System::Classes::TPersistent* owner_;
  UnicodeString skinName_;
  bool nativeStyle_ = false;
  TcxLookAndFeelValues assigned_;
  TcxLookAndFeelValues pending_;
  int updateCount_ = 0;
  int changeCount_ = 0;
  std::vector<System::DelphiInterface<IcxLookAndFeelNotificationListener>> listeners_;
};

// The root look and feel: the global setting of the skin controller.
PLATFORM_API TcxLookAndFeel* RootLookAndFeel();

}  // namespace Cxlookandfeels

namespace Cxlookandfeelpainters {

using System::UnicodeString;

class PLATFORM_API TcxCustomLookAndFeelPainter : public System::TObject {
  PLATFORM_CLASS(TcxCustomLookAndFeelPainter, System::TObject, "TcxCustomLookAndFeelPainter")
 public:
  explicit TcxCustomLookAndFeelPainter(const UnicodeString& name) : name_(name) {}
  UnicodeString LookAndFeelName() const { return name_; }
  virtual QPalette Palette() const;
  // The palette's window is darker than its text.
  bool IsDark() const;

 private:
  UnicodeString name_;
};

class PLATFORM_API TcxLookAndFeelPaintersManager : public System::TObject {
  PLATFORM_CLASS(TcxLookAndFeelPaintersManager, System::TObject, "TcxLookAndFeelPaintersManager")
 public:
  TcxLookAndFeelPaintersManager();
  ~TcxLookAndFeelPaintersManager() override;
  int GetCount() const { return int(painters_.size()); }
  // Null outside 0 .. count - 1.
  TcxCustomLookAndFeelPainter* GetItem(int index) const;
  // The painter of that name (ignoring case), or null.
  TcxCustomLookAndFeelPainter* GetPainter(const UnicodeString& name) const;
  // Takes ownership; a painter of the same name goes.
  void Register(TcxCustomLookAndFeelPainter* painter);
  void Unregister(const UnicodeString& name);

 private:
  std::vector<std::unique_ptr<TcxCustomLookAndFeelPainter>> painters_;
};

PLATFORM_API TcxLookAndFeelPaintersManager* cxLookAndFeelPaintersManager();

}  // namespace Cxlookandfeelpainters

namespace Dxskinslookandfeelpainter {

// A skin: its name and whether its palette is dark.
class PLATFORM_API TdxSkinLookAndFeelPainter : public Cxlookandfeelpainters::TcxCustomLookAndFeelPainter {
  PLATFORM_CLASS(TdxSkinLookAndFeelPainter, Cxlookandfeelpainters::TcxCustomLookAndFeelPainter,
                 "TdxSkinLookAndFeelPainter")
 public:
  TdxSkinLookAndFeelPainter(const System::UnicodeString& name, bool dark)
      : TcxCustomLookAndFeelPainter(name), dark_(dark) {}
  QPalette Palette() const override;

 private:
  bool dark_;
};

}  // namespace Dxskinslookandfeelpainter

namespace Scdevexstyleadapter {

// "VCLStyle": paints after the active VCL style.
class PLATFORM_API TcxscLookAndFeelPainter : public Cxlookandfeelpainters::TcxCustomLookAndFeelPainter {
  PLATFORM_CLASS(TcxscLookAndFeelPainter, Cxlookandfeelpainters::TcxCustomLookAndFeelPainter,
                 "TcxscLookAndFeelPainter")
 public:
  TcxscLookAndFeelPainter() : TcxCustomLookAndFeelPainter(u"VCLStyle") {}
  QPalette Palette() const override;
};

}  // namespace Scdevexstyleadapter

namespace Dxskinsform {

using System::UnicodeString;

// The global skin setting: writes the root look and feel (at EndUpdate when bracketed).
class PLATFORM_API TdxSkinController : public System::Classes::TComponent {
  PLATFORM_COMPONENT_CLASS(TdxSkinController, System::Classes::TComponent, "TdxSkinController")
 public:
  explicit TdxSkinController(System::Classes::TComponent* owner);
  ~TdxSkinController() override;

  UnicodeString SkinName() const { return skinName_; }
  void SetSkinName(const UnicodeString& name);
  bool NativeStyle() const { return nativeStyle_; }
  void SetNativeStyle(bool on);
  void BeginUpdate();
  void EndUpdate();

 private:
  void Apply();

  UnicodeString skinName_;
  bool nativeStyle_ = true;
  int updateCount_ = 0;
};

}  // namespace Dxskinsform

// The skins of the look-and-feel objects: the global skin controller (CSkinManager) and the
// primary skin of the subscribed look-and-feel objects (CPrimarySkinManager). Main thread only.
#pragma once

#include <set>

#include "platform/dx/Dx_skins.h"
#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_string.h"

namespace System::Classes {
class TStrings;
}

namespace VclStyles {

using Cxlookandfeels::TcxLookAndFeel;
using Dxskinsform::TdxSkinController;
using System::UnicodeString;
using System::Classes::TStrings;

class CSkinManager {
 public:
  CSkinManager() = delete;

  // Made on the first call, owned by Application; null again once Application freed it.
  static TdxSkinController* GetSkinController();
  // Native style off, skin "VCLStyle": the controls follow the VCL style.
  static void InitVclStyleAdapter();
  // The skin painters' names in the manager's order, "VCLStyle" last unless listed.
  static int GetSkinNames(TStrings* list);
  static int GetSkinIndex(TStrings* list);
  static bool Exists(const UnicodeString& skinName);
  // An empty name turns native style on.
  static void SetSkin(const UnicodeString& skinName);
  static UnicodeString GetSkinName();
  // The object shows no skin, whatever the controller says.
  static void SuppressDevExSkin(TcxLookAndFeel* lookAndFeel);
};

class CPrimarySkinManager {
 public:
  CPrimarySkinManager() = delete;

  using CLookAndFeelSet = std::set<TcxLookAndFeel*>;

  // Attached to every subscribed object; when one is destroyed it unsubscribes it.
  class TLookAndFeelListener : public System::TInterfacedObject,
                               public Cxlookandfeels::IcxLookAndFeelNotificationListener,
                               public Cxlookandfeels::IcxLookAndFeelNotificationListener2 {
    PLATFORM_CLASS(TLookAndFeelListener, System::TInterfacedObject, "TLookAndFeelListener")
   public:
    TLookAndFeelListener();
    ~TLookAndFeelListener() override;
    int QueryInterface(const System::TGUID& iid, void** obj) override;
    int _AddRef() override { return TInterfacedObject::_AddRef(); }
    int _Release() override { return TInterfacedObject::_Release(); }
    System::TObject* GetObject() override { return this; }
    void MasterLookAndFeelChanged(TcxLookAndFeel*, Cxlookandfeels::TcxLookAndFeelValues) override {}
    void MasterLookAndFeelDestroying(TcxLookAndFeel* sender) override;
    void MasterLookAndFeelBeginChange(TcxLookAndFeel*) override {}
    void MasterLookAndFeelEndChange(TcxLookAndFeel*) override {}
    // Listener objects alive.
    static int Instances();
  };

  static UnicodeString& SkinName();
  static CLookAndFeelSet& ChangeListener();
  static TLookAndFeelListener*& LookAndFeelListener();

  static int GetSkinNames(TStrings* list);
  static int GetSkinIndex(TStrings* list);
  // A new name (case-sensitive) is stored and given to every subscribed object.
  static void SetSkin(const UnicodeString& skinName);
  static UnicodeString GetSkinName();
  // Nothing for an object without owner or whose owner is being designed.
  static void SubscribeLookAndFeel(TcxLookAndFeel* lookAndFeel);
  // The object leaves the set and loses the listener; the last one releases the listener.
  static void UnsubscribeLookAndFeel(TcxLookAndFeel* lookAndFeel);
};

}  // namespace VclStyles

// The page control and its tab sheets.
//
// A page control shows a row of tabs (one per page whose TabVisible is true, in page order)
// above the active page; the pages fill its client area and only the active one is
// visible. The first page put on a page control without an active page becomes active.
//  - TabIndex is the index of the selected tab among the visible tabs (-1: none).
//    SetTabIndex (virtual) selects a tab and activates its page; an index outside the
//    visible tabs leaves no tab selected while the active page stays.
//  - A user's click on a tab activates its page and fires OnChange; ActivePage,
//    ActivePageIndex and TabIndex set from code fire nothing.
//  - Hiding the active page's tab activates the next visible page (or none).
#pragma once

#include <vector>

#include "platform/vcl/Vcl_controls.h"

class QTabBar;

namespace Vcl::Comctrls {

using System::Classes::TComponent;
using System::Classes::TNotifyEvent;
using Vcl::Controls::TWinControl;

class TPageControl;

class PLATFORM_API TTabSheet : public TWinControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TTabSheet, TWinControl, "TTabSheet")
 public:
  explicit TTabSheet(TComponent* owner);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return pageControl_; }
  void SetPageControl(TPageControl* pageControl);
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool v);
  // The position among the page control's pages (-1 without one).
  int PageIndex() const;
  void SetPageIndex(int index);
  // The position among the visible tabs (-1 when the tab is hidden or there is no page control).
  int TabIndex() const;

  void SetParent(TWinControl* parent) override;

 protected:
  void CMTextChanged(Winapi::Messages::TMessage& m) override;

 private:
  friend class TPageControl;
  TPageControl* pageControl_ = nullptr;
  bool tabVisible_ = true;
};

class PLATFORM_API TPageControl : public TWinControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TPageControl, TWinControl, "TPageControl")
 public:
  explicit TPageControl(TComponent* owner);
  ~TPageControl() override;

  int PageCount() const { return int(pages_.size()); }
  // EListError outside the pages.
  TTabSheet* Pages(int index) const;
  TTabSheet* ActivePage() const { return active_; }
  // A page of another control, or null, leaves no page active.
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);
  int TabIndex() const { return tabIndex_; }
  virtual void SetTabIndex(int index);
  // One of its pages becomes the active page.
  void ShowControl(Vcl::Controls::TControl* control) override;
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool v) { multiLine_ = v; }
  // The height of the row of tabs.
  static constexpr int kTabHeight = 24;

  TNotifyEvent OnChange() const { return onChange_; }
  void SetOnChange(TNotifyEvent e) { onChange_ = e; }

 protected:
  // The user selected another tab: fires OnChange.
  virtual void Change();
  void AdjustClientRect(System::Types::TRect& rect) const override;
  void AlignControls(Vcl::Controls::TControl* control, System::Types::TRect& rect) override;
  QWidget* CreateWidget(const Vcl::Controls::TCreateParams& params, QWidget* parent) override;
  void InitWidget() override;
  void DestroyWnd() override;
  void PaintWindow(QPainter* painter) override;
  void BoundsChanged(bool sizeChanged) override;

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void MovePage(TTabSheet* page, int index);
  void ChangeActivePage(TTabSheet* page);
  void PageTabChanged(TTabSheet* page);
  std::vector<TTabSheet*> VisibleTabs() const;
  void PushTabs();
  void UserSelectedTab(int index);

  std::vector<TTabSheet*> pages_;
  TTabSheet* active_ = nullptr;
  int tabIndex_ = -1;
  bool multiLine_ = false;
  bool placing_ = false;
  bool syncing_ = false;
  QTabBar* tabBar_ = nullptr;
  TNotifyEvent onChange_;
};

}  // namespace Vcl::Comctrls

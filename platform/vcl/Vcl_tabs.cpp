/*
 * Keeps the ordered page list of a page control, its active page and its selected tab in step with
 * a QTabBar. Sheets join and leave through TTabSheet::SetParent, which calls InsertPage and
 * RemovePage, and sheet and control hold plain pointers to each other that both destructors must
 * clear. Code and user clicks meet in ChangeActivePage, but only the click path goes on to fire
 * OnChange. The QTabBar exists only while there is a widget, so the state lives in the control and
 * PushTabs copies it to the bar.
 */
#include "platform/vcl/Vcl_tabs.h"

#include <QPainter>
#include <QTabBar>

#include <algorithm>

#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Comctrls {

using System::Types::TRect;
using Vcl::Detail::Q;
using Vcl::Loop::Guarded;

namespace {
constexpr Vcl::Controls::TAnchors kDefaultAnchors =
    Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop;
}

// ---------------------------------------------------------------------------
void TTabSheet::Publish(System::Typinfo::TPublisher<TTabSheet>& p) {
  p.Prop(u"Caption", &TTabSheet::Caption, &TTabSheet::SetCaption).Type(u"TCaption");
  p.Prop(u"Enabled", &TTabSheet::Enabled, &TTabSheet::SetEnabled).Default(true);
  p.Prop(u"Font", &TTabSheet::Font, &TTabSheet::SetFont);
  p.Prop(u"PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).Stored(false);
  p.Prop(u"ParentFont", &TTabSheet::ParentFont, &TTabSheet::SetParentFont).Default(true);
  p.Prop(u"PopupMenu", &TTabSheet::PopupMenu, &TTabSheet::SetPopupMenu);
  p.Prop(u"ShowHint", &TTabSheet::ShowHint, &TTabSheet::SetShowHint);
  p.Prop(u"TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(true);
  p.Prop(u"OnResize", &TTabSheet::OnResize, &TTabSheet::SetOnResize);
}

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
  controlStyle_ << Vcl::Controls::csAcceptsControls;
  // A sheet stays hidden until ChangeActivePage shows it, which keeps inactive pages from covering
  // the active one.
  SetVisibleFlag(false);
  SetColor(Vcl::Graphics::clBtnFace);
  SetParentColor(true);
}

// Leaving the list here keeps the control from holding a dead pointer. If the control was
// destroyed first, its destructor has already nulled pageControl_ and nothing is called.
TTabSheet::~TTabSheet() {
  if (pageControl_) pageControl_->RemovePage(this);
  pageControl_ = nullptr;
}

void TTabSheet::SetPageControl(TPageControl* pageControl) { SetParent(pageControl); }

// The order matters: the link to the old control is cut before RemovePage, and the new one is set
// before InsertPage, because activating the first page asks it for TabIndex(), which is -1 while
// pageControl_ is null.
void TTabSheet::SetParent(TWinControl* parent) {
  auto* pc = dynamic_cast<TPageControl*>(parent);
  if (pageControl_ && pageControl_ != pc) {
    TPageControl* old = pageControl_;
    pageControl_ = nullptr;
    old->RemovePage(this);
  }
  TWinControl::SetParent(parent);
  if (pc && pageControl_ != pc) {
    pageControl_ = pc;
    pc->InsertPage(this);
  }
}

void TTabSheet::SetTabVisible(bool v) {
  if (v == tabVisible_) return;
  // Stored before the call, since PageTabChanged rebuilds the tabs from this flag.
  tabVisible_ = v;
  if (pageControl_) pageControl_->PageTabChanged(this);
}

int TTabSheet::PageIndex() const {
  if (!pageControl_) return -1;
  auto& pages = pageControl_->pages_;
  return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index) {
  if (pageControl_) pageControl_->MovePage(this, index);
}

// Counts visible tabs only: with pages A, B, C and A hidden, C has PageIndex 2 but TabIndex 1.
int TTabSheet::TabIndex() const {
  if (!pageControl_ || !tabVisible_) return -1;
  auto tabs = pageControl_->VisibleTabs();
  return int(std::find(tabs.begin(), tabs.end(), this) - tabs.begin());
}

void TTabSheet::CMTextChanged(Winapi::Messages::TMessage& m) {
  TWinControl::CMTextChanged(m);
  if (pageControl_) pageControl_->PushTabs();
}

// ---------------------------------------------------------------------------
void TPageControl::Publish(System::Typinfo::TPublisher<TPageControl>& p) {
  p.Prop(u"ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
  p.Prop(u"Align", &TPageControl::Align, &TPageControl::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TPageControl::Anchors, &TPageControl::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"Enabled", &TPageControl::Enabled, &TPageControl::SetEnabled).Default(true);
  p.Prop(u"Font", &TPageControl::Font, &TPageControl::SetFont);
  p.Prop(u"MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine).Default(false);
  p.Prop(u"ParentFont", &TPageControl::ParentFont, &TPageControl::SetParentFont).Default(true);
  p.Prop(u"PopupMenu", &TPageControl::PopupMenu, &TPageControl::SetPopupMenu);
  p.Prop(u"ShowHint", &TPageControl::ShowHint, &TPageControl::SetShowHint);
  p.Prop(u"TabOrder", &TPageControl::TabOrder, &TPageControl::SetTabOrder).Type(u"TTabOrder").Default(-1);
  // The default matches SetTabStop(true) in the constructor; change the two together.
  p.Prop(u"TabStop", &TPageControl::TabStop, &TPageControl::SetTabStop).Default(true);
  p.Prop(u"Visible", &TPageControl::Visible, &TPageControl::SetVisible).Default(true);
  p.Prop(u"OnChange", &TPageControl::OnChange, &TPageControl::SetOnChange);
  p.Prop(u"OnEnter", &TPageControl::OnEnter, &TPageControl::SetOnEnter);
  p.Prop(u"OnExit", &TPageControl::OnExit, &TPageControl::SetOnExit);
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
  controlStyle_ << Vcl::Controls::csAcceptsControls;
  SetBounds(0, 0, 289, 193);
  SetColor(Vcl::Graphics::clBtnFace);
  SetTabStop(true);
}

TPageControl::~TPageControl() {
  DestroyHandle();
  // Sheets may outlive the control, so their back pointers are cleared; otherwise ~TTabSheet would
  // call RemovePage on a destroyed object.
  for (TTabSheet* p : pages_) p->pageControl_ = nullptr;
  pages_.clear();
  active_ = nullptr;
}

TTabSheet* TPageControl::Pages(int index) const {
  if (index < 0 || index >= PageCount())
    throw System::Classes::EListError(u"List index out of bounds (" + System::UnicodeString(index) + u")");
  return pages_[size_t(index)];
}

int TPageControl::ActivePageIndex() const {
  auto it = std::find(pages_.begin(), pages_.end(), active_);
  return it == pages_.end() ? -1 : int(it - pages_.begin());
}

void TPageControl::ShowControl(Vcl::Controls::TControl* control) {
  for (TTabSheet* page : pages_)
    if (page == control) {
      SetActivePage(page);
      break;
    }
  TWinControl::ShowControl(control);
}

void TPageControl::SetActivePageIndex(int index) {
  SetActivePage(index >= 0 && index < PageCount() ? pages_[size_t(index)] : nullptr);
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && page->pageControl_ != this) page = nullptr;
  ChangeActivePage(page);
}

std::vector<TTabSheet*> TPageControl::VisibleTabs() const {
  std::vector<TTabSheet*> tabs;
  for (TTabSheet* p : pages_)
    if (p->tabVisible_) tabs.push_back(p);
  return tabs;
}

// SetTabIndex and ChangeActivePage call each other, and it ends because each acts only on a
// difference: tabIndex_ is stored before the page changes, so the nested call finds the index
// already right. With three tabs, index 5 becomes -1 and the active page is left alone.
void TPageControl::SetTabIndex(int index) {
  auto tabs = VisibleTabs();
  tabIndex_ = index >= 0 && index < int(tabs.size()) ? index : -1;
  if (tabBar_) {
    // setCurrentIndex can emit currentChanged; syncing_ makes the handler ignore it, so a change
    // from code is not taken for a click.
    syncing_ = true;
    tabBar_->setCurrentIndex(tabIndex_);
    syncing_ = false;
  }
  if (tabIndex_ >= 0 && tabs[size_t(tabIndex_)] != active_) ChangeActivePage(tabs[size_t(tabIndex_)]);
}

void TPageControl::ChangeActivePage(TTabSheet* page) {
  if (page != active_) {
    TTabSheet* old = active_;
    active_ = page;
    if (page) {
      // The page gets its bounds before it is shown, and the old page is hidden only after the new
      // one is in front.
      Realign();
      page->SetVisible(true);
      page->BringToFront();
    }
    if (old) old->SetVisible(false);
  }
  // Runs even when the page is unchanged, so activating the current page again restores a tab
  // selection that SetTabIndex(-1) dropped. A page with a hidden tab gives -1.
  int tab = page ? page->TabIndex() : -1;
  if (tab != tabIndex_) SetTabIndex(tab);
}

void TPageControl::Change() {
  if (onChange_) onChange_(this);
}

void TPageControl::InsertPage(TTabSheet* page) {
  if (std::find(pages_.begin(), pages_.end(), page) == pages_.end()) pages_.push_back(page);
  page->SetVisible(false);
  PushTabs();
  Realign();
  // The first page becomes active even if its tab is hidden; tabIndex_ then stays -1.
  if (!active_) ChangeActivePage(page);
}

void TPageControl::RemovePage(TTabSheet* page) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  size_t at = size_t(it - pages_.begin());
  pages_.erase(it);
  // active_ is cleared first so that ChangeActivePage does not touch the leaving page, which may
  // be in its destructor. The successor is the nearest visible page after the gap, else the
  // nearest before it: removing B from A, B, C gives C, removing C gives B.
  if (page == active_) {
    active_ = nullptr;
    TTabSheet* next = nullptr;
    for (size_t i = at; i < pages_.size() && !next; ++i)
      if (pages_[i]->tabVisible_) next = pages_[i];
    for (size_t i = at; i > 0 && !next; --i)
      if (pages_[i - 1]->tabVisible_) next = pages_[i - 1];
    // With -1 here, ChangeActivePage goes through SetTabIndex even when the successor inherits the
    // same index, as C does when B at 1 leaves.
    tabIndex_ = -1;
    PushTabs();
    ChangeActivePage(next);
    return;
  }
  PushTabs();
  tabIndex_ = active_ ? active_->TabIndex() : -1;
  if (tabBar_) {
    syncing_ = true;
    tabBar_->setCurrentIndex(tabIndex_);
    syncing_ = false;
  }
}

void TPageControl::MovePage(TTabSheet* page, int index) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  pages_.erase(it);
  // Clamped after the erase, so the upper limit is the last position: with three pages, index 9
  // becomes 2.
  index = std::clamp(index, 0, int(pages_.size()));
  pages_.insert(pages_.begin() + index, page);
  PushTabs();
  tabIndex_ = active_ ? active_->TabIndex() : -1;
  if (tabBar_) {
    syncing_ = true;
    tabBar_->setCurrentIndex(tabIndex_);
    syncing_ = false;
  }
}

void TPageControl::PageTabChanged(TTabSheet* page) {
  PushTabs();
  // The page is still in pages_ and still active_, so positions can be compared and
  // ChangeActivePage hides it. Without a later visible page the last visible one is taken; with
  // none, no page is active.
  if (page == active_ && !page->tabVisible_) {
    TTabSheet* next = nullptr;
    auto tabs = VisibleTabs();
    for (TTabSheet* t : tabs)
      if (t->PageIndex() > page->PageIndex()) {
        next = t;
        break;
      }
    if (!next && !tabs.empty()) next = tabs.back();
    tabIndex_ = -1;
    ChangeActivePage(next);
    return;
  }
  tabIndex_ = active_ ? active_->TabIndex() : -1;
  if (tabBar_) {
    syncing_ = true;
    tabBar_->setCurrentIndex(tabIndex_);
    syncing_ = false;
  }
}

// Rebuilds the whole bar in VisibleTabs() order, so that a bar index and tabIndex_ mean the same
// tab. Removing and adding tabs moves the bar's selection, hence syncing_ around it all.
void TPageControl::PushTabs() {
  if (!tabBar_) return;
  syncing_ = true;
  while (tabBar_->count() > 0) tabBar_->removeTab(0);
  for (TTabSheet* p : VisibleTabs()) tabBar_->addTab(Q(p->Caption()));
  tabBar_->setCurrentIndex(tabIndex_);
  syncing_ = false;
}

void TPageControl::UserSelectedTab(int index) {
  auto tabs = VisibleTabs();
  if (index < 0 || index >= int(tabs.size())) return;
  // Set beforehand so that ChangeActivePage finds the index up to date and does not call
  // SetTabIndex.
  tabIndex_ = index;
  ChangeActivePage(tabs[size_t(index)]);
  Change();
}

// A 300 by 200 control leaves (4, 26, 296, 196) for the pages. The max calls stop a tiny control
// from yielding a negative width or height.
void TPageControl::AdjustClientRect(TRect& rect) const {
  rect = TRect(rect.Left + 4, rect.Top + kTabHeight + 2, std::max(rect.Left + 4, rect.Right - 4),
               std::max(rect.Top + kTabHeight + 2, rect.Bottom - 4));
}

// Gives every page the full rectangle, active or not. placing_ turns nested calls into no-ops, and
// is reset on an exception too, or pages would never be placed again.
void TPageControl::AlignControls(Vcl::Controls::TControl* control, TRect& rect) {
  if (placing_) return;
  placing_ = true;
  try {
    for (TTabSheet* p : pages_) p->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
  } catch (...) {
    placing_ = false;
    throw;
  }
  placing_ = false;
  (void)control;
}

void TPageControl::BoundsChanged(bool sizeChanged) {
  TWinControl::BoundsChanged(sizeChanged);
  if (tabBar_) tabBar_->setGeometry(0, 0, std::max(0, Width()), kTabHeight);
}

QWidget* TPageControl::CreateWidget(const Vcl::Controls::TCreateParams&, QWidget* parent) {
  auto* w = new Vcl::Detail::VclWidget<QWidget>(this, parent);
  w->paintsItself = true;
  tabBar_ = new QTabBar(w);
  tabBar_->setDrawBase(false);
  // The widget is the connection's context object, so the connection ends with it.
  QObject::connect(tabBar_, &QTabBar::currentChanged, w, [this](int i) {
    if (syncing_) return;
    Guarded(this, [&] { UserSelectedTab(i); });
  });
  return w;
}

void TPageControl::DestroyWnd() {
  tabBar_ = nullptr;  // goes with the widget
  TWinControl::DestroyWnd();
}

// Brings a new bar up to date with pages and selection set before the widget existed.
void TPageControl::InitWidget() {
  tabBar_->setGeometry(0, 0, std::max(0, Width()), kTabHeight);
  tabBar_->setFont(Font()->ToQFont());
  PushTabs();
  tabBar_->show();
}

void TPageControl::PaintWindow(QPainter* painter) {
  TWinControl::PaintWindow(painter);
  TRect r = ClientRect();
  AdjustClientRect(r);
  painter->setPen(Vcl::Graphics::ToQColor(Vcl::Graphics::clBtnShadow));
  // Frames the pages with a one pixel gap: for 300 by 200 the lines run at x 2 and 297 and y 24
  // and 197, around pages covering 4 to 295 and 26 to 195.
  painter->drawRect(QRect(r.Left - 2, r.Top - 2, r.Width() + 3, r.Height() + 3));
}

}  // namespace Vcl::Comctrls

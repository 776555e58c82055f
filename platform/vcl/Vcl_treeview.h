// The tree view: nodes kept by the control (TTreeNodes, TTreeNode), shown in a QTreeView
// over our own item model.
//
// Nodes: Add puts a node after the last sibling of the given one (null: a last root),
// AddChild after the last child of the given parent; siblings keep the order of addition.
// GetNext walks depth first (a node before its children, siblings in order). A node's
// Data is the caller's and never freed. Items()->Count() counts every node.
//
// Sort type: setting stText (or stBoth) sorts the nodes present at that moment by their
// text (ignoring case; equal texts keep their order), every level; nodes added later are
// appended where Add/AddChild put them. AlphaSort sorts again on demand. stNone and stData
// change nothing.
//
// Item state: each node keeps the item-state bits of the tree-view messages. The state
// image sits in bits 12-15 (TVIS_STATEIMAGEMASK); StateIndex is that index (-1 for 0).
// TVM_GETITEMSTATE, TVM_GETITEMW and TVM_SETITEMW (TVIF_STATE, TVIF_TEXT, TVIF_IMAGE,
// TVIF_SELECTEDIMAGE) reach the control through SendMessageW on its Handle; TVIS_SELECTED
// and TVIS_EXPANDED read and set the node's selection and expansion. An item handle that is
// no node of the tree answers 0 (FALSE).
//
// Check boxes: the window style TVS_CHECKBOXES (0x100), added by SetWindowLongW(GWL_STYLE),
// shows a check box per node in place of the state image: state image 1 unchecked, any
// other checked. When the style comes on, nodes without a state image get 1, as do nodes
// added while it is on. A left press on a node's check box toggles it (1 -> 2, anything
// else -> 1) before MouseDown/OnMouseDown run, as the native control does; the space key
// toggles the selected node's box (KeyDown, after the form's key preview).
//
// Mouse: presses of every button, releases and moves over the items reach MouseDown,
// MouseUp and MouseMove (OnMouseDown, OnMouseUp, OnMouseMove) in client coordinates (the
// area the items are drawn in); moves arrive with no button held too. GetNodeAt gives the
// node whose row holds the point (anywhere across the client width), null below the last
// row or outside the client area.
//
// Painting: per row from the left, after the indentation (Indent, default 19): the check
// box or the state image, the node image (ImageIndex, SelectedIndex when selected) from
// Images, the text. Rows are ItemHeight() high.
#pragma once

#include <unordered_set>
#include <vector>

#include "platform/vcl/Vcl_controls.h"
#include "platform/vcl/Vcl_imglist.h"

class QModelIndex;
struct _TREEITEM;
using HTREEITEM = _TREEITEM*;

// Tree-view messages and item-state bits (the Windows numbers).
constexpr UINT TV_FIRST = 0x1100;
constexpr UINT TVM_GETITEMSTATE = TV_FIRST + 39, TVM_GETITEMW = TV_FIRST + 62, TVM_SETITEMW = TV_FIRST + 63;
constexpr UINT TVIF_TEXT = 0x0001, TVIF_IMAGE = 0x0002, TVIF_PARAM = 0x0004, TVIF_STATE = 0x0008,
               TVIF_HANDLE = 0x0010, TVIF_SELECTEDIMAGE = 0x0020;
constexpr UINT TVIS_SELECTED = 0x0002, TVIS_EXPANDED = 0x0020, TVIS_STATEIMAGEMASK = 0xF000;
constexpr DWORD TVS_HASBUTTONS = 0x0001, TVS_HASLINES = 0x0002, TVS_LINESATROOT = 0x0004,
                TVS_EDITLABELS = 0x0008, TVS_SHOWSELALWAYS = 0x0020, TVS_CHECKBOXES = 0x0100,
                TVS_TRACKSELECT = 0x0200, TVS_FULLROWSELECT = 0x1000;

struct TVITEMW {
  UINT mask = 0;
  HTREEITEM hItem = nullptr;
  UINT state = 0;
  UINT stateMask = 0;
  LPWSTR pszText = nullptr;
  int cchTextMax = 0;
  int iImage = 0;
  int iSelectedImage = 0;
  int cChildren = 0;
  LPARAM lParam = 0;
};
using TTVItem = TVITEMW;

inline UINT TreeView_GetItemState(HWND tree, HTREEITEM item, UINT mask) {
  return UINT(SendMessageW(tree, TVM_GETITEMSTATE, WPARAM(reinterpret_cast<uintptr_t>(item)), LPARAM(mask)));
}
inline BOOL TreeView_SetItemState(HWND tree, HTREEITEM item, UINT state, UINT mask) {
  TVITEMW it;
  it.mask = TVIF_STATE | TVIF_HANDLE;
  it.hItem = item;
  it.state = state;
  it.stateMask = mask;
  return BOOL(SendMessageW(tree, TVM_SETITEMW, 0, LPARAM(reinterpret_cast<intptr_t>(&it))));
}
// The state-image index as item-state bits.
constexpr UINT IndexToStateImageMask(UINT index) { return index << 12; }

namespace Vcl::Comctrls {

using System::UnicodeString;
using System::Classes::TComponent;
using System::Types::TRect;
using Vcl::Imglist::TCustomImageList;

class TCustomTreeView;
class TTreeNodes;
class TreeModel;
class TreeMouse;
class TreeDelegate;

enum TSortType { stNone, stData, stText, stBoth };
PLATFORM_ENUM_TYPEINFO(TSortType, stNone, stData, stText, stBoth)

enum THitTest { htAbove, htBelow, htNowhere, htOnItem, htOnButton, htOnIcon, htOnIndent, htOnLabel, htOnRight,
                htOnStateIcon, htToLeft, htToRight };
using THitTests = System::Set<THitTest, htAbove, htToRight>;

class PLATFORM_API TTreeNode : public System::TObject {
 public:
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;
  ~TTreeNode() override;

  TTreeNodes* Owner() const { return owner_; }
  TCustomTreeView* TreeView() const;
  UnicodeString Text() const { return text_; }
  void SetText(const UnicodeString& text);
  void* Data() const { return data_; }
  void SetData(void* data) { data_ = data; }
  TTreeNode* Parent() const { return parent_; }
  int Count() const { return int(children_.size()); }
  bool HasChildren() const { return !children_.empty(); }
  // EListError outside 0..Count-1.
  TTreeNode* Item(int index) const;
  // The position among the siblings.
  int Index() const { return index_; }
  // 0 for a root.
  int Level() const;
  // The node's handle for the tree-view messages.
  HTREEITEM ItemId() const { return reinterpret_cast<HTREEITEM>(const_cast<TTreeNode*>(this)); }

  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  int SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(int index);
  // The state image (-1: none); bits 12-15 of the item state.
  int StateIndex() const;
  void SetStateIndex(int index);
  // Whether the node is selected. Setting true makes it the tree's Selected node and the
  // only selected one (as a plain click does, MultiSelect or not); false takes it out of the
  // selection. With MultiSelect the user extends the selection with Ctrl and Shift clicks.
  bool Selected() const { return selected_; }
  void SetSelected(bool selected);
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool expanded);
  void Expand(bool recurse);
  void Collapse(bool recurse);

  TTreeNode* GetFirstChild() const { return children_.empty() ? nullptr : children_.front(); }
  TTreeNode* GetLastChild() const { return children_.empty() ? nullptr : children_.back(); }
  TTreeNode* GetNextSibling() const;
  TTreeNode* GetPrevSibling() const;
  // Depth first: the first child, else the next sibling of the node or of its nearest ancestor.
  TTreeNode* GetNext() const;
  // Whether every ancestor is expanded.
  bool IsVisible() const;
  // The row (textOnly: the caption) in client coordinates; empty when the node is not shown.
  TRect DisplayRect(bool textOnly) const;
  // Removes the node and its children from the tree and frees them.
  void Delete();

 private:
  friend class TTreeNodes;
  friend class TCustomTreeView;
  friend class TreeModel;
  friend class TreeDelegate;
  friend void RenumberNodes(std::vector<TTreeNode*>& siblings);
  TTreeNode(TTreeNodes* owner, TTreeNode* parent, const UnicodeString& text, void* data);
  TTreeNodes* owner_;
  TTreeNode* parent_;
  std::vector<TTreeNode*> children_;
  int index_ = 0;
  UnicodeString text_;
  void* data_;
  int imageIndex_ = -1;
  int selectedIndex_ = -1;
  UINT state_ = 0;  // item-state bits kept here: the state image and others
  bool selected_ = false;
  bool expanded_ = false;
};

class PLATFORM_API TTreeNodes : public System::TObject {
 public:
  explicit TTreeNodes(TCustomTreeView* owner) : owner_(owner) {}
  TTreeNodes(const TTreeNodes&) = delete;
  TTreeNodes& operator=(const TTreeNodes&) = delete;
  ~TTreeNodes() override;

  TCustomTreeView* Owner() const { return owner_; }
  // Frees every node.
  void Clear();
  // A node after the last sibling of sibling (null: after the last root).
  TTreeNode* Add(TTreeNode* sibling, const UnicodeString& text) { return AddObject(sibling, text, nullptr); }
  TTreeNode* AddObject(TTreeNode* sibling, const UnicodeString& text, void* data);
  // A node after the last child of parent (null: a last root).
  TTreeNode* AddChild(TTreeNode* parent, const UnicodeString& text) { return AddChildObject(parent, text, nullptr); }
  TTreeNode* AddChildObject(TTreeNode* parent, const UnicodeString& text, void* data);
  void Delete(TTreeNode* node);
  TTreeNode* GetFirstNode() const { return roots_.empty() ? nullptr : roots_.front(); }
  // Every node, at every level.
  int Count() const { return int(all_.size()); }
  // The node at a position of the depth-first order (EListError outside).
  TTreeNode* Item(int index) const;
  // The node behind an item handle; null when it is none of this tree's.
  TTreeNode* GetNode(HTREEITEM item) const;
  void BeginUpdate() { ++updates_; }
  void EndUpdate();

 private:
  friend class TTreeNode;
  friend class TCustomTreeView;
  friend class TreeModel;
  TTreeNode* Insert(TTreeNode* parent, const UnicodeString& text, void* data);
  void Forget(TTreeNode* node);
  std::vector<TTreeNode*>& SiblingsOf(TTreeNode* parent) { return parent ? parent->children_ : roots_; }
  TCustomTreeView* owner_;
  std::vector<TTreeNode*> roots_;
  std::unordered_set<const TTreeNode*> all_;
  int updates_ = 0;
};

class PLATFORM_API TCustomTreeView : public Vcl::Controls::TWinControl {
  PLATFORM_CLASS(TCustomTreeView, Vcl::Controls::TWinControl, "TCustomTreeView")
 public:
  explicit TCustomTreeView(TComponent* owner);
  ~TCustomTreeView() override;

  TTreeNodes* Items() const { return items_; }
  // The selected (focused) node; null when none.
  TTreeNode* Selected() const { return selected_; }
  void SetSelected(TTreeNode* node);
  int SelectionCount() const;
  TTreeNode* TopItem() const { return items_->GetFirstNode(); }

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  bool RowSelect() const { return rowSelect_; }
  void SetRowSelect(bool v);
  bool HotTrack() const { return hotTrack_; }
  void SetHotTrack(bool v);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool v);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool v);
  int Indent() const { return indent_; }
  void SetIndent(int v);
  TSortType SortType() const { return sortType_; }
  void SetSortType(TSortType v);
  // Sorts the nodes by text (ignoring case, stable), every level when recurse.
  void AlphaSort(bool recurse = true);
  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* list);
  TCustomImageList* StateImages() const { return stateImages_; }
  void SetStateImages(TCustomImageList* list);
  // Whether the check boxes show (window style TVS_CHECKBOXES).
  bool CheckBoxes() const { return checkBoxes_; }

  void FullExpand();
  void FullCollapse();
  // The node whose row holds the client point; null when none.
  TTreeNode* GetNodeAt(int x, int y) const;
  THitTests GetHitTestInfoAt(int x, int y) const;
  // The parts of a shown node's row in client coordinates (empty when not shown).
  TRect CheckBoxRect(const TTreeNode* node) const;
  int ItemHeight() const;
  TRect ClientRect() const override;

 protected:
  void Dispatch(void* message) override;
  void CreateParams(Vcl::Controls::TCreateParams& params) override;
  QWidget* CreateWidget(const Vcl::Controls::TCreateParams& params, QWidget* parent) override;
  void InitWidget() override;
  void DestroyWnd() override;
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;
  bool WantsKey(WORD key) const override { return key != VK_RETURN && key != VK_ESCAPE && key != VK_TAB; }
  void Notification(TComponent* component, System::Classes::TOperation operation) override;
  // A left press on a node's check box (before MouseDown): 1 -> 2, else -> 1.
  virtual void ToggleCheckBox(TTreeNode* node);

 private:
  friend class TTreeNode;
  friend class TTreeNodes;
  friend class TreeModel;
  friend class TreeMouse;
  friend class TreeDelegate;
  struct RowPart {
    int left, right;
  };
  // Node events from the nodes (the widget follows).
  void NodeAdded(TTreeNode* node);
  void NodeChanged(TTreeNode* node);
  void NodeExpanded(TTreeNode* node);
  void NodeSelected(TTreeNode* node, bool selected);
  void NodesReordered();
  void SetCheckBoxes(bool on);
  void RepaintItems();
  void PushSelection();
  void PushExpansion(TTreeNode* from);
  QModelIndex IndexOf(const TTreeNode* node) const;
  // The row of a shown node (client coordinates); empty when not shown.
  TRect RowRect(const TTreeNode* node) const;
  int StateWidth() const;
  int ImageWidth() const;
  std::vector<TTreeNode*> VisibleNodes() const;

  TTreeNodes* items_;
  TreeModel* model_ = nullptr;
  TTreeNode* selected_ = nullptr;
  bool readOnly_ = false;
  bool rowSelect_ = false;
  bool hotTrack_ = false;
  bool multiSelect_ = false;
  bool hideSelection_ = true;
  bool checkBoxes_ = false;
  bool syncing_ = false;
  int indent_ = 19;
  TSortType sortType_ = stNone;
  TCustomImageList* images_ = nullptr;
  TCustomImageList* stateImages_ = nullptr;
};

class PLATFORM_API TTreeView : public TCustomTreeView {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TTreeView, TCustomTreeView, "TTreeView")
 public:
  explicit TTreeView(TComponent* owner) : TCustomTreeView(owner) {}
};

}  // namespace Vcl::Comctrls

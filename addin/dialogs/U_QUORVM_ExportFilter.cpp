/*
 * Fills a tree from a database's node list, lets the user narrow it and writes the result back to
 * that list. Execute chooses the path: FillRcdTree shortens the list before the form shows, while
 * FillCabinetTree only reads it and CollectSwitchedOn replaces it after OK. In between,
 * OnMouseMove records the state under the pointer, OnMouseDown uses that record to cancel the
 * control's own toggle, and SwitchNode spreads a manual change. Tree nodes carry plain pointers to
 * the data nodes, which must therefore outlive the modal run.
 */
#include "addin/dialogs/U_QUORVM_ExportFilter.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "addin/Qm_i18n.h"
#include "addin/dialogs/Qm_dlgbuild.h"
#include "host/awu/Awu_addin.h"
#include "platform/win/Win_keys.h"

namespace {

using QUORV_M::CStr_DBBase;

constexpr int kIdsGreenLegend = 700020136, kIdsRedLegend = 700020137, kIdsWait = 700020138,
              kIdsRcdLegend = 700020221, kIdsOk = 300030125, kIdsCancel = 300030115;
constexpr int kIdsCustomer = 300030060, kIdsBuilding = 300030055, kIdsCabinet = 300030401, kIdsRcd = 700020214,
              kIdsCircuit = 300030403, kIdsEquipment = 300030404;
// Positions in ImageList, which BuildForm fills with the red square first and the green one
// second; both orders must change together.
constexpr int kImageRed = 0, kImageGreen = 1;
// State-image numbers of a Win32 check-box tree: 1 is unchecked, 2 is checked.
constexpr UINT kOff = 1, kOn = 2;

using QUORV_M::Dlg::T;

std::string Key(const AnsiString& dbno) { return std::string(dbno.c_str(), size_t(dbno.Length())); }

// The cast from the untyped pointer is unchecked, so whatever is added to this tree must be stored
// as a CStr_DBBase*, as both fill methods do.
CStr_DBBase* DataOf(TTreeNode* node) { return static_cast<CStr_DBBase*>(node->Data()); }

// The kind word of a type in a scope (0: none). Scope 0 gives customers theirs as roots only.
int KindWord(int type, int scope) {
  switch (type) {
    case QUORV_M::kNodeCustomer: return scope == 1 ? kIdsCustomer : 0;
    case QUORV_M::kNodeBuilding: return kIdsBuilding;
    case QUORV_M::kNodeDistributionCabinet: return kIdsCabinet;
    case QUORV_M::kNodeRcd: return kIdsRcd;
    case QUORV_M::kNodeCircuit: return kIdsCircuit;
    case QUORV_M::kNodeElectricalEquipment: return scope == 1 ? kIdsEquipment : 0;
    default: return 0;
  }
}

UnicodeString WithKind(const UnicodeString& text, int word) {
  return word ? text + u" [" + T(word) + u"]" : text;
}

UnicodeString NodeCaption(const CStr_DBBase* n, int scope) {
  const UnicodeString text = n->txt.IsEmpty() ? UnicodeString(n->id) : UnicodeString(n->txt);
  return WithKind(text, KindWord(n->GetType(), scope));
}

// A customer placed as a root for want of a parent: its "txt" (no fallback) and the kind word.
UnicodeString RootCustomerCaption(const CStr_DBBase* n) { return WithKind(UnicodeString(n->txt), kIdsCustomer); }

// Picks the green or red image in scope 1, and through that image decides whether OnMouseDown lets
// the node be switched.
bool Switchable(const CStr_DBBase* n) {
  const int t = n->GetType();
  return t == QUORV_M::kNodeCustomer || t == QUORV_M::kNodeBuilding || t == QUORV_M::kNodeDistributionCabinet;
}

// The first listed node with the "dbno"; null when none.
CStr_DBBase* FirstWithDbNo(const QUORV_M::CNodeVector& nodes, const AnsiString& dbno) {
  for (CStr_DBBase* n : nodes)
    if (n && n->dbno == dbno) return n;
  return nullptr;
}

using QUORV_M::Dlg::Make;

void FillSquare(TBitmap* bitmap, int size, TColor color) {
  bitmap->SetSize(size, size);
  bitmap->Canvas()->Brush()->SetColor(color);
  bitmap->Canvas()->FillRect(TRect(0, 0, size, size));
}

void Mark(TImage* image, TColor color) {
  FillSquare(image->Picture()->Bitmap(), 12, color);
  image->Invalidate();
}

void ProcessMessages() { Application->ProcessMessages(); }

}  // namespace

TTDLG_ExportFilter::TTDLG_ExportFilter(TComponent* owner) : TForm(owner) {
  BuildForm();
  fL_Green->SetCaption(T(kIdsGreenLegend));
  fL_Red->SetCaption(T(kIdsRedLegend));
  fLabel->SetCaption(T(kIdsWait));
  fB_OK->SetCaption(T(kIdsOk));
  fB_Cancel->SetCaption(T(kIdsCancel));
}

TTDLG_ExportFilter::~TTDLG_ExportFilter() = default;

void TTDLG_ExportFilter::BuildForm() {
  SetName(u"TDLG_ExportFilter");
  SetCaption(u"Export");
  Font()->SetName(u"Tahoma");
  SetClientWidth(519);
  SetClientHeight(653);
  SetPosition(poScreenCenter);
  // The form sees keys before the focused control does; FormKeyDown needs this to catch F1
  // anywhere and to swallow the space bar before the tree gets it.
  SetKeyPreview(true);
  SetOnResize(TNotifyEvent(this, &TTDLG_ExportFilter::FormResize));
  SetOnKeyDown(TKeyEvent(this, &TTDLG_ExportFilter::FormKeyDown));

  ImageList = new TImageList(this);
  ImageList->SetName(u"ImageList");
  for (TColor c : {clRed, clGreen}) {
    TBitmap square;
    FillSquare(&square, 16, c);
    ImageList->Add(&square, nullptr);
  }

  Panel2 = Make<TPanel>(this, this, u"Panel2", 0, 0, 519, 55);
  Panel2->SetAlign(alTop);
  Panel2->SetBevelInner(bvLowered);
  Panel2->SetCaption(u"");
  fImage_Green = Make<TImage>(this, Panel2, u"fImage_Green", 10, 6, 12, 12);
  fImage_Red = Make<TImage>(this, Panel2, u"fImage_Red", 10, 24, 12, 12);
  Mark(fImage_Green, clGreen);
  Mark(fImage_Red, clRed);
  fL_Green = Make<TLabel>(this, Panel2, u"fL_Green", 30, 5, 480, 16);
  fL_Red = Make<TLabel>(this, Panel2, u"fL_Red", 30, 23, 480, 29);
  for (TLabel* l : {fL_Green, fL_Red}) {
    l->SetAutoSize(false);
    l->SetWordWrap(true);
    l->SetAnchors(TAnchors() << akLeft << akTop << akRight);
  }
  // Hidden until Execute knows the scope: scope 0 shows just the green label with another text,
  // scope 1 all four controls.
  for (TControl* c : std::initializer_list<TControl*>{fImage_Green, fImage_Red, fL_Green, fL_Red}) c->Hide();

  Panel1 = Make<TPanel>(this, this, u"Panel1", 0, 612, 519, 41);
  Panel1->SetAlign(alBottom);
  Panel1->SetBevelInner(bvLowered);
  Panel1->SetCaption(u"");
  fLabel = Make<TLabel>(this, Panel1, u"fLabel", 10, 14, 250, 13);
  fLabel->Hide();
  fB_OK = Make<TButton>(this, Panel1, u"fB_OK", 350, 8, 75, 25);
  fB_OK->SetModalResult(mrOk);
  fB_Cancel = Make<TButton>(this, Panel1, u"fB_Cancel", 434, 8, 75, 25);
  fB_Cancel->SetModalResult(mrCancel);
  fB_Cancel->SetCancel(true);
  for (TButton* b : {fB_OK, fB_Cancel}) b->SetAnchors(TAnchors() << akTop << akRight);

  TreeView = Make<TTreeView>(this, this, u"TreeView", 0, 55, 519, 557);
  TreeView->SetAnchors(TAnchors() << akLeft << akTop << akRight << akBottom);
  TreeView->SetReadOnly(true);
  TreeView->SetRowSelect(true);
  TreeView->SetHotTrack(true);
  TreeView->SetMultiSelect(true);
  TreeView->SetHideSelection(false);
  TreeView->SetIndent(19);
  TreeView->SetSortType(stText);
  TreeView->SetOnMouseDown(TMouseEvent(this, &TTDLG_ExportFilter::OnMouseDown));
  TreeView->SetOnMouseMove(TMouseMoveEvent(this, &TTDLG_ExportFilter::OnMouseMove));
}

bool TTDLG_ExportFilter::Execute(int mode, QUORV_M::CDatabaseObject* database) {
  Mode = mode;
  if (mode == 0) {
    fL_Green->SetWidth(450);
    fL_Green->SetCaption(T(kIdsRcdLegend));
    fL_Green->SetVisible(true);
    FillRcdTree(database);
  } else if (mode == 1) {
    for (TControl* c : std::initializer_list<TControl*>{fImage_Green, fL_Green, fImage_Red, fL_Red}) c->SetVisible(true);
    TreeView->SetImages(ImageList);
    TreeView->SetStateImages(ImageList);
    const HWND tree = TreeView->Handle();
    // Win32 wants the check-box style set on an existing window before the tree is populated,
    // hence the order: handle, style, then FillCabinetTree, which sets the states.
    SetWindowLongW(tree, GWL_STYLE, GetWindowLongW(tree, GWL_STYLE) | LONG(TVS_CHECKBOXES));
    FillCabinetTree(database);
  }
  if (ShowModal() != mrOk) return false;
  if (mode == 1) CollectSwitchedOn(database);
  return true;
}

bool TTDLG_ExportFilter::HasDbNo(const std::vector<TNodePair>& pairs, const AnsiString& dbno) {
  for (const TNodePair& p : pairs)
    if (p.second && p.second->dbno == dbno) return true;
  return false;
}

void TTDLG_ExportFilter::FillRcdTree(QUORV_M::CDatabaseObject* database) {
  // The RCDs (no RCMs), one per "dbno".
  std::vector<TNodePair> rcds;
  // RCMs carry the RCD type and differ by object kind only. One can still enter the tree as an
  // ancestor, because the climb below does not test the kind.
  for (CStr_DBBase* n : database->nodes)
    if (n && n->GetType() == QUORV_M::kNodeRcd && n->GetObjectKind() != QUORV_M::kNodeRcm && !HasDbNo(rcds, n->dbno))
      rcds.emplace_back(nullptr, n);
  // Each RCD, then those of its ancestors not listed yet; a climb ends at a "dbno" listed.
  std::vector<TNodePair> chain;
  for (const TNodePair& rcd : rcds) {
    // With R1 and R2 both in cabinet D under B and C, the first climb lists R1, D, B, C and the
    // second adds R2 and stops at D. The same test ends a climb through nodes that are each
    // other's parent. A parent whose "dbno" is not in the node list ends it too.
    for (CStr_DBBase* n = rcd.second; n && !HasDbNo(chain, n->dbno);) {
      chain.emplace_back(nullptr, n);
      CStr_DBBase* parent = n->GetParent();
      n = parent ? FirstWithDbNo(database->nodes, parent->dbno) : nullptr;
    }
  }

  // Dropped before the items are cleared, since it would otherwise point at a deleted tree node.
  HoverNode = nullptr;
  TreeView->Items()->Clear();
  std::vector<TNodePair> queue;
  std::unordered_set<const CStr_DBBase*> entered;
  for (const TNodePair& c : chain) {
    CStr_DBBase* n = c.second;
    // Only customers without a parent become roots. A chain that tops out in anything else is
    // never reached from the queue, so its nodes drop out of the tree and of the node list.
    if (n->GetParent() || n->GetType() != QUORV_M::kNodeCustomer) continue;
    queue.emplace_back(TreeView->Items()->AddObject(nullptr, RootCustomerCaption(n), n), n);
    entered.insert(n);
  }
  // Level by level. The chain's "dbno" texts are unique, so the queue entry with the key is
  // the entry at hand.
  for (size_t i = 0; i < queue.size(); ++i) {
    const AnsiString key = queue[i].second->dbno;
    for (const TNodePair& c : chain) {
      CStr_DBBase* n = c.second;
      if (!n->GetParent() || n->GetParent()->dbno != key || entered.count(n)) continue;
      entered.insert(n);
      queue.emplace_back(TreeView->Items()->AddChildObject(queue[i].first, NodeCaption(n, 0), n), n);
    }
  }

  std::vector<CStr_DBBase*> kept;
  kept.reserve(queue.size());
  for (const TNodePair& q : queue) kept.push_back(q.second);
  // Queue order puts parents before their children: C, B, D, R1, R2 for the two RCDs above.
  database->nodes = kept;
  TreeView->FullExpand();
}

void TTDLG_ExportFilter::FillCabinetTree(QUORV_M::CDatabaseObject* database) {
  NodePairs.clear();
  HoverNode = nullptr;
  TTreeNodes* items = TreeView->Items();
  items->Clear();
  if (database->nodes.empty()) return;
  // The tree node of the first pair per "dbno".
  std::unordered_map<std::string, TTreeNode*> byDbNo;
  std::unordered_set<const CStr_DBBase*> entered;
  auto add = [&](TTreeNode* treeNode, CStr_DBBase* n) {
    NodePairs.emplace_back(treeNode, n);
    // emplace does not overwrite, so when two nodes share a "dbno", later children go below the
    // first of them.
    byDbNo.emplace(Key(n->dbno), treeNode);
    entered.insert(n);
  };
  bool first = true;
  for (CStr_DBBase* n : database->nodes) {
    if (!n || entered.count(n)) continue;
    // The first non-null node becomes a root whatever its type and even if it has a parent.
    if (first) {
      add(items->AddObject(nullptr, NodeCaption(n, 1), n), n);
      first = false;
    } else if (CStr_DBBase* parent = n->GetParent()) {
      // A single pass: the parent must already have been added. A node listed before its parent is
      // left out, and so are its descendants unless another node with the same "dbno" was added.
      if (auto it = byDbNo.find(Key(parent->dbno)); it != byDbNo.end())
        add(items->AddChildObject(it->second, NodeCaption(n, 1), n), n);
    } else if (n->GetType() == QUORV_M::kNodeCustomer) {
      add(items->AddObject(nullptr, RootCustomerCaption(n), n), n);
    }
  }
  // Each node is opened by itself, and the loop over all of them opens the whole tree. Both image
  // indexes get the same value so that selecting a node does not change its colour.
  for (TTreeNode* t = items->GetFirstNode(); t; t = t->GetNext()) {
    SetNodeOn(t, true);
    t->Expand(false);
    const int image = Switchable(DataOf(t)) ? kImageGreen : kImageRed;
    t->SetImageIndex(image);
    t->SetSelectedIndex(image);
  }
}

bool TTDLG_ExportFilter::NodeOn(TTreeNode* node) {
  // Only state 1 reads as off, so a node whose state was never set counts as on. The index sits in
  // bits 12 and up: 1 is compared as 0x1000, while 2 gives 0x2000 and reads on.
  return TreeView_GetItemState(TreeView->Handle(), node->ItemId(), TVIS_STATEIMAGEMASK) != IndexToStateImageMask(kOff);
}

void TTDLG_ExportFilter::SetNodeOn(TTreeNode* node, bool on) {
  TreeView_SetItemState(TreeView->Handle(), node->ItemId(), IndexToStateImageMask(on ? kOn : kOff),
                        TVIS_STATEIMAGEMASK);
  if (node == HoverNode) HoverNodeOn = on;
}

void TTDLG_ExportFilter::OnMouseMove(TObject*, TShiftState, int X, int Y) {
  // Moving over empty space keeps the last record. The state is read again on each move because
  // the control may toggle a box before OnMouseDown runs, and by then the earlier state can no
  // longer be read from it.
  if (TTreeNode* node = TreeView->GetNodeAt(X, Y)) {
    HoverNode = node;
    HoverNodeOn = NodeOn(node);
  }
}

void TTDLG_ExportFilter::OnMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  TTreeNode* node = TreeView->GetNodeAt(X, Y);
  if (!node) return;
  // Undo what the control's own check box did with the press. The hover record holds the
  // hovered node's state; a node pressed without a move over it first has its toggle undone.
  bool before = NodeOn(node);
  if (node == HoverNode)
    before = HoverNodeOn;
  else if (Button == mbLeft && TreeView->CheckBoxes() && TreeView->GetHitTestInfoAt(X, Y).Contains(htOnStateIcon))
    before = !before;
  SetNodeOn(node, before);
  // SwitchNode pumps messages, so a press can arrive in the middle of its work. The toggle has to
  // be undone before this return, or the press would leave a changed box behind.
  if (fSwitching) return;
  node->SetSelected(true);
  // A press without a move over the node first only selects it: with C2 hovered, pressing K3
  // leaves K3 as it was.
  if (node != HoverNode || node->ImageIndex() != kImageGreen) return;
  if (Button == mbLeft) {
    // SetNodeOn also updates HoverNodeOn, so a second press without moving the mouse starts from
    // the new state: on, off, on again.
    SetNodeOn(node, !HoverNodeOn);
    SwitchNode(node);
  } else {
    // Other buttons switch on just this node; descendants and ancestors keep their states.
    SetNodeOn(node, true);
  }
  ProcessMessages();
}

void TTDLG_ExportFilter::SwitchNode(TTreeNode* node) {
  struct Busy {
    TTDLG_ExportFilter* f;
    explicit Busy(TTDLG_ExportFilter* form) : f(form) {
      // Set before messages are pumped, so that a press handled by that very call is already
      // turned away. The destructor clears it again on every way out of SwitchNode.
      f->fSwitching = true;
      f->fLabel->Font()->SetColor(clRed);
      f->fLabel->SetVisible(true);
      f->TreeView->SetCursor(crHourGlass);
      ProcessMessages();
    }
    ~Busy() {
      f->fLabel->Hide();
      f->TreeView->SetCursor(crDefault);
      f->fSwitching = false;
    }
  } busy(this);

  // The caller has already given the node its new state; it is read once here and handed to all
  // descendants.
  const bool s = NodeOn(node);
  std::vector<TTreeNode*> work{node};
  // Goes by index because work grows as children are appended; a node's children are handled after
  // the whole level above them.
  for (size_t i = 0; i < work.size(); ++i) {
    for (TTreeNode* child = work[i]->GetFirstChild(); child; child = child->GetNextSibling()) {
      SetNodeOn(child, s);
      work.push_back(child);
      ProcessMessages();
    }
  }
  const int type = DataOf(node)->GetType();
  TTreeNode* parent = node->Parent();
  if (parent && !NodeOn(parent) &&
      (type == QUORV_M::kNodeBuilding || type == QUORV_M::kNodeDistributionCabinet)) {
    // Climbs to the root without stopping at an ancestor that is already on. With C1 and
    // everything below it off, switching K1 on brings on B1 and C1, while its sibling K2 stays
    // off.
    for (TTreeNode* p = parent; p; p = p->Parent()) {
      SetNodeOn(p, true);
      ProcessMessages();
    }
  }
  ProcessMessages();
}

void TTDLG_ExportFilter::CollectSwitchedOn(QUORV_M::CDatabaseObject* database) {
  // The list can be emptied first because the pointers are read from the tree. Each node counts by
  // its own state, so one that is on below a parent that is off is still collected.
  database->nodes.clear();
  for (TTreeNode* t = TreeView->Items()->GetFirstNode(); t; t = t->GetNext())
    if (NodeOn(t)) database->nodes.push_back(DataOf(t));
}

void TTDLG_ExportFilter::FormResize(TObject*) { Constraints()->SetMinWidth(415); }

void TTDLG_ExportFilter::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_F1) {
    if (AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn()) addIn->ShowHelp(0);
  } else if (Key == VK_SPACE && TreeView->Focused()) {
    // Zeroing the key consumes it; the control's own toggle would bypass SwitchNode. The focus
    // test keeps the space bar working on the buttons.
    Key = 0;  // no switching by keyboard
  }
}

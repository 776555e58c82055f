// The export's tree filter: shows the installation objects of the tester database being
// exported as a tree and leaves in the database's node list the nodes to export.
//
// Scope 0 (only RCDs): every RCD with the objects above it, read-only; the node list is cut
// down to them (level by level) while the tree is filled, before the dialog shows.
// Scope 1 (single distribution cabinets): the whole tree with check boxes. Customers,
// buildings and cabinets (green) are switched by hand, the rest (red) follows; on OK the node
// list becomes the nodes that are on, in tree order.
//
// Nodes are related by equal "dbno" texts. Each data node enters the tree at most once and
// siblings keep the order in which they were added. The data nodes stay the database's:
// those left out of its list remain owned by it. The check states live in the tree control
// (item-state bits 12-15: 1 off, anything else on). Presses while a switch propagates, and the
// space bar on the tree, change no state.
#pragma once

#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "platform/vcl/Vcl_extimage.h"
#include "platform/vcl/Vcl_treeview.h"
#include "tester/model/Str_database.h"

class TTDLG_ExportFilter : public TForm {
  PLATFORM_COMPONENT_CLASS(TTDLG_ExportFilter, TForm, "TTDLG_ExportFilter")
 public:
  using TNodePair = std::pair<TTreeNode*, QUORV_M::CStr_DBBase*>;

  explicit TTDLG_ExportFilter(TComponent* owner);
  ~TTDLG_ExportFilter() override;

  // mode: the export scope (0 only RCDs, 1 single distribution cabinets; any other value
  // shows an empty tree and changes nothing). True when closed with OK.
  bool Execute(int mode, QUORV_M::CDatabaseObject* database);
  void FillRcdTree(QUORV_M::CDatabaseObject* database);
  void FillCabinetTree(QUORV_M::CDatabaseObject* database);
  // After a manual switch of the node: its descendants take its state; a building or
  // cabinet switched below a parent that is off brings every ancestor on.
  void SwitchNode(TTreeNode* node);
  // The node list := the data nodes of the tree nodes that are on, in tree order.
  void CollectSwitchedOn(QUORV_M::CDatabaseObject* database);
  // Whether the list holds a data node with that "dbno" (case-sensitive).
  static bool HasDbNo(const std::vector<TNodePair>& pairs, const AnsiString& dbno);

  void OnMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void OnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void FormResize(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

  // Whether a node reads on (every state but 1).
  bool NodeOn(TTreeNode* node);

  TTreeView* TreeView;
  TPanel* Panel2;
  TImage* fImage_Green;
  TImage* fImage_Red;
  TLabel* fL_Green;
  TLabel* fL_Red;
  TPanel* Panel1;
  TLabel* fLabel;
  TButton* fB_OK;
  TButton* fB_Cancel;
  TImageList* ImageList;

  int Mode = -1;
  std::vector<TNodePair> NodePairs;
  TTreeNode* HoverNode = nullptr;
  bool HoverNodeOn = false;

 private:
  void BuildForm();
  // Sets the state; the hover record follows a change of the hovered node.
  void SetNodeOn(TTreeNode* node, bool on);
  bool fSwitching = false;
};

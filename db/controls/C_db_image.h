// The data-aware image: shows and edits the picture of a blob field of the current record.
// The picture is loaded on demand (at once after a record change with AutoDisplay) and
// written back when the record is posted. It paints stretched (with or without keeping the
// aspect ratio), fitted into the control (OptimalZoom) or with fixed zoom factors per axis,
// offers a popup menu with clipboard, load, save, JPEG conversion and zoom commands, and
// loads a picture file dropped onto it.
#pragma once

#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_controls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_imaging.h"
#include "platform/vcl/Vcl_menus.h"

class TDB_Image : public Vcl::Controls::TCustomControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDB_Image, Vcl::Controls::TCustomControl, "TDB_Image")
 public:
  using UnicodeString = System::UnicodeString;
  using TComponent = System::Classes::TComponent;
  using TDataSource = Data::Db::TDataSource;
  using TDataSet = Data::Db::TDataSet;
  using TField = Data::Db::TField;
  using TPicture = Vcl::Graphics::TPicture;
  using TFormBorderStyle = Vcl::Forms::TFormBorderStyle;

  // Popup positions of the commands; Separator1 and Separator2 hold lines.
  enum EPopupItem {
    piCut = 0,
    piCopy = 1,
    piPaste = 2,
    piDelete = 3,
    piSeparator1 = 4,
    piLoad = 5,
    piSaveTo = 6,
    piConvertToJpeg = 7,
    piSeparator2 = 8,
    piStretch = 9,
    piOptimalZoom = 10,
    piZoom25 = 11,
    piZoom400 = 17,
    piCount = 18
  };

  explicit TDB_Image(TComponent* owner);
  ~TDB_Image() override;

  // Registers the class for streaming as "TDB_Image" unless a class of that name is known.
  static void RegisterClassW();

  // ---- published
  TDataSource* getDataSource() const { return FDataLink->DataSource(); }
  void setDataSource(TDataSource* source);
  UnicodeString getDataField() const { return FDataLink->FieldName(); }
  void setDataField(const UnicodeString& name) { FDataLink->SetFieldName(name); }
  bool getReadOnly() const { return FDataLink->ReadOnly(); }
  void setReadOnly(bool value) { FDataLink->SetReadOnly(value); }
  bool getAutoDisplay() const { return FAutoDisplay; }
  void setAutoDisplay(bool value);
  bool getQuickDraw() const { return FQuickDraw; }
  void setQuickDraw(bool value) { FQuickDraw = value; }
  TFormBorderStyle getBorderStyle() const { return FBorderStyle; }
  void setBorderStyle(TFormBorderStyle value);
  bool getCenter() const { return FCenter; }
  void setCenter(bool value);
  bool getStretch() const { return FStretch; }
  void setStretch(bool value);
  bool getKeepAspectRatio() const { return FKeepAspectRatio; }
  void setKeepAspectRatio(bool value);
  bool getOptimalZoom() const { return FOptimalZoom; }
  void setOptimalZoom(bool value);
  int getZoomX() const { return FZoomX; }
  void setZoomX(int value);
  int getZoomY() const { return FZoomY; }
  void setZoomY(int value);
  // The 3D look: with BorderStyle bsSingle the window gets a sunken client edge, without it
  // a one-pixel frame.
  bool getCtl3D() const { return FCtl3D; }
  void setCtl3D(bool value);
  bool getParentCtl3D() const { return FParentCtl3D; }
  void setParentCtl3D(bool value) { FParentCtl3D = value; }

  // ---- public
  // The link's field; without one but with a dataset, the dataset's field named DataField.
  TField* getField() const;
  TDataSet* getDataSet() const;
  TPicture* getPicture() const { return FPicture; }
  void setPicture(TPicture* value);
  bool getPictureLoaded() const { return FPictureLoaded; }
  // Editable blob field and a picture on the clipboard.
  bool getCanPast() const;
  bool getDragAcceptFiles() const { return FDragAcceptFiles; }
  void setDragAcceptFiles(bool value);
  Data::Db::TFieldDataLink* getDataLink() const { return FDataLink; }

  void LoadPicture();
  void Reset();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  // The file's picture straight into the picture (EInvalidGraphic leaves it unchanged).
  void LoadFromFile(const UnicodeString& fileName);
  void SaveToFile(const UnicodeString& fileName);
  void ShowPopup();
  // The size the picture is painted at when not stretched.
  void GetWidthHeight(TPicture* picture, int& width, int& height);
  // No palettes here: always null.
  void* GetPalette() { return nullptr; }

  // The client area lies inside the border.
  System::Types::TRect ClientRect() const override;
  void Dispatch(void* message) override;
  void DblClick() override;

 protected:
  void Notification(TComponent* component, System::Classes::TOperation operation) override;
  void CreateParams(Vcl::Controls::TCreateParams& params) override;
  void PaintWindow(QPainter* painter) override;
  void Paint() override;
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;
  void KeyPress(System::WideChar& key) override;
  void MouseDown(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) override;

  void InitPopupMenu();
  void DoPopup(System::TObject* sender);
  void DoCut(System::TObject* sender);
  void DoCopy(System::TObject* sender);
  void DoPaste(System::TObject* sender);
  void DoDelete(System::TObject* sender);
  void DoLoad(System::TObject* sender);
  void DoSaveTo(System::TObject* sender);
  void DoConvertToJpeg(System::TObject* sender);
  void DoStretch(System::TObject* sender);
  void DoOptimalZoom(System::TObject* sender);
  void DoZoom(System::TObject* sender);

 private:
  void DataChange(System::TObject* sender);
  void UpdateData(System::TObject* sender);
  void PictureChanged(System::TObject* sender);
  // The link edits the record (false: read-only, no field, dataset not editable).
  bool EditLink();
  // Edge width of the border on each side.
  int BorderWidth() const;
  void WMDropFiles(Winapi::Messages::TMessage& message);
  void CMExit();

  Data::Db::TFieldDataLink* FDataLink;
  TPicture* FPicture;
  bool FPictureLoaded = false;
  bool FAutoDisplay = true;
  bool FQuickDraw = true;
  TFormBorderStyle FBorderStyle = Vcl::Forms::bsSingle;
  bool FCenter = true;
  bool FStretch = false;
  bool FKeepAspectRatio = false;
  bool FOptimalZoom = false;
  int FZoomX = 100;
  int FZoomY = 100;
  bool FCtl3D = true;
  bool FParentCtl3D = true;
  bool FDragAcceptFiles = false;
};

namespace C_db_image {
// Puts TDB_Image on the palette page "TVR_DB".
void Register();
}  // namespace C_db_image

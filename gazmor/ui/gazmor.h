// The application object and the main window, which owns the map's state
// and hands the work to the layers below.
#pragma once
#include <cstdint>

#include "model/map_params.h"
#include "output/map_document.h"
#include "owl/owl.h"
#include "render/map_view.h"
#include "render/projections.h"

class TInvertRect;
class TDimWindow;

class TGazmorApplication : public TApplication {
public:
    TGazmorApplication(LPCSTR name, HINSTANCE instance, HINSTANCE previous, LPSTR commandLine,
                       int showCommand);
    void InitMainWindow() override;
    // A map file named on the command line is opened once the window shows.
    void InitInstance() override;
};

class TGazmorWindow : public TWindow {
    DECLARE_RESPONSE_TABLE(TGazmorWindow);

public:
    // The window owns the map's state; the layers below do the work.
    TMapParams Params;        // the parameter blocks and the values drawn from them
    TMapView View;            // the map's size in pixels and its drawing bounds
    TMapDocument Doc;         // the picture, its placement and the undo slot
    TProjections Projections{Params.Sat};
    TInvertRect* InvRect = nullptr;
    int16_t ZoomRect[4] = {};  // left, top, right, bottom
    HCURSOR WaitCursor = 0;
    char FileName[MAXPATH] = {};  // a whole path, however long
    char MapFile[MAXPATH] = {};   // the file behind the map, which Save writes; "" for none
    int16_t DrawnOption = -1;
    bool DrawnFitted = false;  // the picture was drawn at its true proportions
    char DataFiles[PointLayerCount][12] = {};
    TDimWindow* DimWin = nullptr;
    int16_t DimHeight = 0, DimFrameWidth = 0, DimCharWidth = 0;
    int16_t IsChanged = 0;
    int16_t InPass = 0;  // a drawing pass runs: the empty window shows no start hint
    int16_t IsDragging = 0;
    int16_t HasZoomRect = 0;
    int16_t CanZoomBack = 0;
    Bounds Back;               // the bounds Zoom Back returns to
    int16_t DragRect[4] = {};  // start x, start y, end x, end y

    TGazmorWindow(TWindowsObject* parent, LPCSTR title, TModule* module);
    ~TGazmorWindow() override;

    BOOL CanClose() override;
    void GetWindowClass(WNDCLASS& cls) override;
    LPCSTR GetClassName() override;
    void Paint(HDC dc, PAINTSTRUCT& paint) override;

    // The parameters' drawing values, and the read-out they ask for.
    void GetDlgPlt();
    // The projection of the parameters.
    TProjection& projection() { return Projections.at(Params.MapOption); }

    // Map files: the part of Save As and Open after the file dialog.
    void SavMap(LPSTR name);
    void PutMap();  // FileName written in place, a failure said
    void OpnMap(LPSTR name);
    void OpnPict(LPSTR name);  // another program's metafile as the map's picture
    void SetTitle();  // the window's title names the map file and its changes

    // Map display and read-out.
    void SizeChild();
    // Whether the picture shown was drawn at its true proportions, and so
    // lies centred in the window.
    bool MapCentred() const { return DrawnOption >= 0 && DrawnFitted; }
    // The map as the window shows it: its size in pixels, its bounds, and
    // where its corner lies in the window.
    TMapView shownMap(POINT& origin);
    void MakeDimWin();  // the read-out, unless it exists

    // Drawing pass.
    void DrwMap();
    void ClrWin();

    // Messages and commands.
    void WMCreate(TMessage& msg);
    void WMSize(TMessage& msg);
    void WMKeyDown(TMessage& msg);
    void WMInitMenuPopup(TMessage& msg);
    void WMLButtonDown(TMessage& msg);
    void WMMouseMove(TMessage& msg);
    void WMLButtonUp(TMessage& msg);
    void CMFileNew(TMessage& msg);
    void CMFileOpen(TMessage& msg);
    void CMFileSave(TMessage& msg);
    void CMFileSaveAs(TMessage& msg);
    void CMFileSetup(TMessage& msg);
    void CMFilePrint(TMessage& msg);
    void CMFileExit(TMessage& msg);
    void CMEditUndo(TMessage& msg);
    void CMEditCut(TMessage& msg);
    void CMEditCopy(TMessage& msg);
    void CMEditPaste(TMessage& msg);
    void CMEditClear(TMessage& msg);
    void CMOptions(TMessage& msg);
    void CMSetDraw(TMessage& msg);
    void CMHelpAbout(TMessage& msg);
    void CMDrawMap(TMessage& msg);
    void CMZoomIn(TMessage& msg);
    void CMZoomBack(TMessage& msg);
    void CMZoomOut(TMessage& msg);
    void CMRedraw(TMessage& msg);
    void CMHelpIndex(TMessage& msg);
    void CMHelpKeys(TMessage& msg);
    void CMHelpUsing(TMessage& msg);
};

// The application object and the main window, which holds all map state.
#pragma once
#include <cstdint>
#include <memory>

#include "owl/owl.h"
#include "params/params.h"

class TSatView;
class TInvertRect;
class TDimWindow;
class TMinutePixels;
struct EllipseBox;

// Four doubles in the order of a RECT: west, north, east, south.
struct dRect {
    double left, top, right, bottom;
};

// The undo slot's picture, with extents as wide as `MapPict`'s.
struct UndoPicture {
    HMETAFILE hMF;
    LONG mm;
    LONG xExt;
    LONG yExt;
};

struct UndoParameters {
    ::ParamBlockA ParamBlockA;
    ::ParamBlockB ParamBlockB;
    double DrwWest, DrwNorth, DrwEast, DrwSouth;
};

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
    // Fields, in declaration order.
    TInvertRect* InvRect = nullptr;
    TSatView* SatView = nullptr;
    int16_t ZoomRect[4] = {};  // left, top, right, bottom
    HCURSOR WaitCursor = 0;
    HMETAFILE MapMeta = 0;
    METAFILEPICT MapPict = {};
    UndoPicture UndoPict = {};
    UndoParameters UndoParams = {};
    char FileName[MAXPATH] = {};  // a whole path, however long
    char MapFile[MAXPATH] = {};   // the file behind the map, which Save writes; "" for none
    double LimWest = 0, LimNorth = 0, LimEast = 0, LimSouth = 0;
    double DrwWest = 0, DrwNorth = 0, DrwEast = 0, DrwSouth = 0;
    int16_t MapOption = 0;
    int16_t ShowDim = 0;
    int16_t DimUnits = 0;
    int16_t DrawnOption = -1;
    int16_t MapWidth = 0, MapHeight = 0;
    int16_t GridLatStep = 0, GridLonStep = 0, MinRank = 0;
    LayerStyle Layers[LayerCount] = {};
    // Qualified: the fields carry the names of their types.
    ::ParamBlockA ParamBlockA = {};
    ::ParamBlockB ParamBlockB = {};
    char DataFiles[PointLayerCount][12] = {};
    HPEN CurPen = 0;
    HPEN RetiredPen = 0;  // replaced by SetPen, released one SetPen later
    int16_t PenWidth = 1;
    COLORREF PenColor = 0;
    TDimWindow* DimWin = nullptr;
    int16_t DimHeight = 0, DimFrameWidth = 0, DimCharWidth = 0;
    int16_t IsChanged = 0;
    int16_t StopDraw = 0;
    int16_t InPass = 0;  // a drawing pass runs: the empty window shows no start hint
    int16_t IsDragging = 0;
    int16_t HasZoomRect = 0;
    int16_t CanZoomBack = 0;
    double BackWest = 0, BackNorth = 0, BackEast = 0, BackSouth = 0;
    int16_t DragRect[4] = {};  // start x, start y, end x, end y
    // The flat map's pixel of every minute, kept while its frame stays.
    std::unique_ptr<TMinutePixels> MinutePixels;

    TGazmorWindow(TWindowsObject* parent, LPCSTR title, TModule* module);
    ~TGazmorWindow() override;

    BOOL CanClose() override;
    void GetWindowClass(WNDCLASS& cls) override;
    LPCSTR GetClassName() override;
    void Paint(HDC dc, PAINTSTRUCT& paint) override;

    // Settings (load in the constructor; Set Default writes back).
    void LoadSettings();
    void SaveSettings();

    // Parameter conversion.
    void GetDlgPlt();
    void ChkMapLims();

    // Map files: the part of Save As and Open after the file dialog.
    void SavMap(LPSTR name);
    void PutMap();  // FileName written in place, a failure said
    void OpnMap(LPSTR name);
    void OpnPict(LPSTR name);  // another program's metafile as the map's picture
    int WrtMap(const RECT& frame);
    void SetTitle();  // the window's title names the map file and its changes

    // Map display and read-out.
    void PrepareMetaFile(HDC dc, const METAFILEPICT* pict);
    void SizeChild();
    void MakeDimWin();  // the read-out, unless it exists

    // Projections.
    void ScaleCoods(int32_t& x, int32_t& y, double lon, double west, double east, double lat,
                    double south, double north);
    double Y2Lat(double latitude);
    double Lat2Y(double ordinate);
    void UnScaleRect(dRect& bounds, const RECT& pixels);

    // Drawing pass.
    void DrwMap();
    void ClrWin();
    void SetPen(int style, int width, COLORREF color);
    void ReleaseRetiredPen();  // at the end of the pass
    void StrMap(HDC rec, HDC win, int layer);
    int InWin(int32_t x, int32_t y) const {
        return x >= 0 && x < MapWidth && y >= 0 && y < MapHeight ? 1 : 0;
    }
    void AddPnt(HDC rec, HDC win, int32_t x, int32_t y, int flag, int layer);
    void AddDot(HDC rec, HDC win, int32_t x, int32_t y, int layer);
    void IntrPnt(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);

    // Grid, border and horizon.
    void StrGrid(HDC rec, HDC win, int layer);
    void StrBorder(HDC rec, HDC win, int layer);
    int InEllipse(const EllipseBox& box, int32_t x, int32_t y);
    int nextxEllipse(const EllipseBox& box, int32_t& x, int32_t y);
    int nextyEllipse(const EllipseBox& box, int32_t x, int32_t& y);
    int ptsInEllipse(const EllipseBox& box, int32_t xs[8], int32_t ys[8], int edges[8]);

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

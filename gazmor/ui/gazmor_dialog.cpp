// TGazmorDialog: the child objects of each dialog in transfer order, and the
// buttons beside OK and Cancel.
#include "ui/gazmor_dialog.h"

#include "colour/colorbtn.h"
#include "resources/commands.h"
#include "resources/control_ids.h"
#include "model/settings.h"
#include "ui/gazmor.h"

namespace {
// Taken from NumberText itself, so that an edit transfers exactly the bytes of one such text.
constexpr WORD kNumberTextLength = sizeof(NumberText);
}  // namespace

DEFINE_RESPONSE_TABLE(TGazmorDialog, TDialog)
RESPONSE(ID_FIRST + IDC_DRAWMAP, CMDrawMap)
RESPONSE(ID_FIRST + IDC_OPTHELP, CMOptHelp)
RESPONSE(ID_FIRST + IDC_DRAWHELP, CMDrawHelp)
RESPONSE(ID_FIRST + IDC_SETDEFAULT, CMSetDefault)
END_RESPONSE_TABLE

TGazmorDialog::TGazmorDialog(TWindowsObject* parent, int resourceId)
    : TDialog(parent, resourceId, GetApplicationObject()) {
    // The parent must be a TGazmorWindow: the transfer buffers below lie in its Params, and
    // CMSetDefault makes the same cast.
    auto* window = static_cast<TGazmorWindow*>(parent);
    switch (resourceId) {
        case IDD_OPTIONS:
            // Each object stands for a control of the template and joins the dialog's child list
            // as it is made, so no pointer is kept; the order of creation is the order of
            // transfer.
            for (int id : {IDC_EQUIRECT, IDC_MERCATOR, IDC_SATELLITE})
                new TRadioButton(this, id, nullptr);
            for (int id : {IDC_SATLAT, IDC_SATLON, IDC_SATALT, IDC_SATROT})
                new TEdit(this, id, kNumberTextLength);
            new TCheckBox(this, IDC_SHOWDIM, nullptr);
            for (int id : {IDC_PIXELS, IDC_INCHES, IDC_MM}) new TRadioButton(this, id, nullptr);
            // Created last, so that they take the block after ParamBlockB.
            for (int id : {IDC_EQUALEARTH, IDC_ROBINSON, IDC_WINKELTRIPEL, IDC_MOLLWEIDE})
                new TRadioButton(this, id, nullptr);
            new TCheckBox(this, IDC_KEEPASPECT, nullptr);
            // The transfer runs on past the end of ParamBlockB, so the two blocks must stay
            // adjacent in Params.
            SetTransferBuffer(&window->Params.ParamBlockB);  // and ParamBlockC after it
            break;
        case IDD_SETDRAW:
            // The block is transferred by columns, all check marks, then all colours, then all
            // widths, hence three loops and not one over the layers.
            for (int i = 0; i < LayerCount; ++i) new TCheckBox(this, IDC_FIRSTSHOW + i, nullptr);
            for (int i = 0; i < LayerCount; ++i)
                new TColorButton(this, IDC_FIRSTCOLOR + i, window->Params.ParamBlockA.col()[i], 1);
            for (int i = 0; i < LayerCount; ++i)
                new TEdit(this, IDC_FIRSTWIDTH + i, kNumberTextLength);
            // The transfer order of the block: grid texts, then East, West,
            // North, South, then the detail level.
            for (int id : {IDC_GRIDLAT, IDC_GRIDLON, IDC_EAST, IDC_WEST, IDC_NORTH, IDC_SOUTH,
                           IDC_MAPRES})
                new TEdit(this, id, kNumberTextLength);
            SetTransferBuffer(&window->Params.ParamBlockA);
            break;
        default: break;
    }
}

TGazmorDialog::~TGazmorDialog() = default;

void TGazmorDialog::CMDrawMap(TMessage&) {
    // SendMessage returns only when the parent has handled the command, so the dialog is closed
    // first.
    CloseWindow();
    SendMessage(Parent->HWindow, WM_COMMAND, IDM_DRAWMAP, 0);
}

void TGazmorDialog::CMOptHelp(TMessage&) { WinHelp(HWindow, "gazmor.hlp", HELP_CONTEXT, 703); }

void TGazmorDialog::CMDrawHelp(TMessage&) { WinHelp(HWindow, "gazmor.hlp", HELP_CONTEXT, 701); }

void TGazmorDialog::CMSetDefault(TMessage&) {
    // Brings the controls' contents into the parent's Params, which SaveSettings is given; without
    // it, edits made since the dialog opened would be missed.
    TransferData(TF_GETDATA);
    SaveSettings(static_cast<TGazmorWindow*>(Parent)->Params);
}

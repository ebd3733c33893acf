// TGazmorDialog: the child objects of each dialog in transfer order, and the
// buttons beside OK and Cancel.
#include "params/gazmor_dialog.h"

#include "colour/colorbtn.h"
#include "resources/commands.h"
#include "ui/gazmor.h"

namespace {
// The length counts the NUL, so each edit control transfers exactly one 8-byte field of the block.
constexpr WORD kNumberTextLength = sizeof(NumberText);
}  // namespace

DEFINE_RESPONSE_TABLE(TGazmorDialog, TDialog)
RESPONSE(ID_FIRST + 704, CMDrawMap)
RESPONSE(ID_FIRST + 2001, CMOptHelp)
RESPONSE(ID_FIRST + 3001, CMDrawHelp)
RESPONSE(ID_FIRST + 3131, CMSetDefault)
END_RESPONSE_TABLE

TGazmorDialog::TGazmorDialog(TWindowsObject* parent, int resourceId)
    : TDialog(parent, resourceId, GetApplicationObject()) {
    // The cast is unchecked: the parent must be a TGazmorWindow.
    auto* window = static_cast<TGazmorWindow*>(parent);
    switch (resourceId) {
        case 2000:
            // Controls transfer in the order they are created, so these loops must follow
            // ParamBlockB field by field: projections, satellite texts, check box, units.
            for (int id = 2002; id <= 2004; ++id) new TRadioButton(this, id, nullptr);
            for (int id = 2005; id <= 2008; ++id) new TEdit(this, id, kNumberTextLength);
            new TCheckBox(this, 2009, nullptr);
            for (int id = 2010; id <= 2012; ++id) new TRadioButton(this, id, nullptr);
            SetTransferBuffer(&window->ParamBlockB);
            break;
        case 3000:
            // One loop per kind of control, because the block stores all eight switches, then all
            // colours, then all widths. A single loop over the layers would shift every later
            // field.
            for (int i = 0; i < LayerCount; ++i) new TCheckBox(this, 3100 + i, nullptr);
            for (int i = 0; i < LayerCount; ++i)
                new TColorButton(this, 3108 + i, window->ParamBlockA.col()[i], 1);
            for (int i = 0; i < LayerCount; ++i) new TEdit(this, 3116 + i, kNumberTextLength);
            // The transfer order of the block: grid texts, then East, West,
            // North, South, then the detail level.
            for (int id : {3128, 3129, 3125, 3124, 3126, 3127, 3130})
                new TEdit(this, id, kNumberTextLength);
            SetTransferBuffer(&window->ParamBlockA);
            break;
        // Other resources, such as the About box, get no child objects and no transfer buffer.
        default: break;
    }
}

TGazmorDialog::~TGazmorDialog() = default;

void TGazmorDialog::CMDrawMap(TMessage&) {
    CloseWindow();
    // Sent after the dialog is closed; SendMessage returns once the parent has handled the
    // command.
    SendMessage(Parent->HWindow, WM_COMMAND, IDM_DRAWMAP, 0);
}

void TGazmorDialog::CMOptHelp(TMessage&) { WinHelp(HWindow, "gazmor.hlp", HELP_CONTEXT, 703); }

void TGazmorDialog::CMDrawHelp(TMessage&) { WinHelp(HWindow, "gazmor.hlp", HELP_CONTEXT, 701); }

void TGazmorDialog::CMSetDefault(TMessage&) {
    // Copies the controls into the window's ParamBlockA first, so that SaveSettings sees what is
    // on screen.
    TransferData(TF_GETDATA);
    static_cast<TGazmorWindow*>(Parent)->SaveSettings();
}

// The parameter dialogs ("Choose Options", "Select Map Parameters") and
// the About box: one class, filled by resource id.
#pragma once
#include "owl/owl.h"

class TGazmorDialog : public TDialog {
    DECLARE_RESPONSE_TABLE(TGazmorDialog);

public:
    TGazmorDialog(TWindowsObject* parent, int resourceId);
    ~TGazmorDialog() override;

    void CMDrawMap(TMessage& msg);
    void CMOptHelp(TMessage& msg);
    void CMDrawHelp(TMessage& msg);
    void CMSetDefault(TMessage& msg);
};

#pragma once

#include "framework/TF_Global_Form.h"

// The plain frame, edition 5: a white 1-pixel spacer left of the toolbar and white as the
// form's default font colour.
class TF_Global_Form5 : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);
};

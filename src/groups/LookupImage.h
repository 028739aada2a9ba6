#pragma once

#include <QToolButton>

namespace groups {

// The picture beside a field that opens its lookup.
class LookupImage : public QToolButton {
    Q_OBJECT
public:
    LookupImage(const char* name, QWidget* parent);
};

} // namespace groups

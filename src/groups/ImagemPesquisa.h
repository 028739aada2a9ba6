#pragma once

#include <QToolButton>

// The picture beside a field that opens its lookup. It is not a toolbar button, so the
// view-only mode of the detail forms leaves it usable.
class ImagemPesquisa : public QToolButton {
    Q_OBJECT
public:
    ImagemPesquisa(const char* nome, QWidget* parent);
};

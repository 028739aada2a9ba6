#pragma once

#include <QToolButton>

// The picture beside a field that opens its lookup.
class ImagemPesquisa : public QToolButton {
    Q_OBJECT
public:
    ImagemPesquisa(const char* nome, QWidget* parent);
};

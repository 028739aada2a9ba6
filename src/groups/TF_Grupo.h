#pragma once

#include <QDialog>

// The product-groups browse the host opens.
class TF_Grupo : public QDialog {
    Q_OBJECT
public:
    explicit TF_Grupo(QWidget* parent = nullptr);
};

#pragma once

#include "editors/library/Library.h"
#include "windows/IPersistPrivateData.h"

// The library window as the editor factory makes it: it keeps its tab in the saved window
// layout and selects it again when the layout is reopened.
class LibraryHelper : public Library, public IPersistPrivateData
{
    Q_OBJECT

public:
    LibraryHelper(QWidget* parent, const char* name, Qt3::WFlags fl) : Library(parent, name, fl) {}

    // The current tab, -1 before one was chosen.
    int ppd_save(QVariant& data) override;
    int ppd_load(const QVariant& data) override;
};

/*
 * Runs the grid's listing and turns NothingToList into an information message; other exceptions
 * reach the caller.
 */
#include "groups/GridListing.h"

#include "framework/TF_Listagem.h"
#include "ui/Ui.h"

namespace groups {

void listGrid(ui::DBGrid& grid, const QString& title)
{
    try {
        TF_Listagem().list(grid, title);
    } catch (const framework::NothingToList& e) {
        ui::information(title, e.message());
    }
}

} // namespace groups

#pragma once
// What the whole-controller operations need of a parameter page.
#include "paramset/PageOrder.h"
#include "paramset/ParameterList.h"

#include <QString>
#include <QStringList>
#include <optional>

class WholePage {
public:
    virtual ~WholePage() = default;
    // Read all and the start-up: the page's read, its failures named by the page.
    virtual void readForWhole() = 0;
    // Write all: the page's write, or the part of it named.
    virtual void writeForWhole(WritePart part) = 0;
    // How many parameters the part takes up, for the progress shown.
    virtual int progressRows(WritePart part) const = 0;
    // Whether the page holds values loaded from a file that were not
    // written: its show then keeps them instead of reading the controller.
    virtual void holdLoadedValues(bool held) = 0;
    // Whether a line of the list is one the page takes.
    virtual bool takesListLine(const QStringList& lines) const = 0;
    // The list load in two phases: the check changes nothing and gives the
    // first value that the page refuses; the apply fills the page.
    virtual std::optional<ListRefusal> checkListLoad(const QStringList& lines) const = 0;
    virtual void applyListLoad(const QStringList& lines) = 0;
    // The page's rows with their keys, and which of them the list load fills.
    virtual std::vector<ListedRow> listedRows() const = 0;
};

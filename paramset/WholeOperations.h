#pragma once
// The whole-controller operations that every page's tool bar reaches: read
// all, write all, and the parameter file's save, open and print, over the
// pages in the orders of PageOrder.
#include "paramset/ListBuilder.h"
#include "paramset/ParameterImage.h"
#include "paramset/WholePage.h"

#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class Controller;
class QWidget;

// What the operations need of the program besides the pages: the holder of
// the parameter list (the set page's Memo1) and the login's state.
class WholeHost {
public:
    virtual ~WholeHost() = default;
    virtual QStringList listLines() const = 0;
    virtual void setListLines(const QStringList& lines) = 0;
    // The technician's items of the Parameters menu are enabled.
    virtual bool technicianMenus() const = 0;
    virtual bool writeAccess() const = 0;
    // The checked item of the Language menu: 0 Turkish, 1 English, 2 German.
    virtual int menuLanguage() const = 0;
};

// The lines of a parameter file the user picked to open; none after the box
// that says why: the file could not be read, or it is cut short.
std::optional<QStringList> readOpenedListFile(QWidget* parent, const QString& name, int language);
// The "Warning" box of a list value that its row does not take: its key, line
// and value.
void showListRefusal(QWidget* parent, const ListRefusal& refusal, int language);
// After a file was loaded: the write rehearsed (nothing is sent, no box is
// shown), then one "Warning" box naming the file's key=value lines that the
// write leaves out; none when every line is sent.
void showLeftOutOfWrite(QWidget* parent, Controller& controller, const QStringList& lines,
                        const std::vector<ListedRow>& rows, const std::function<void()>& write);

class WholeOperations {
public:
    // The pages by PageId; the texts the list borrows from the pages.
    WholeOperations(Controller& controller, WholeHost& host, const std::array<WholePage*, PageCount>& pages,
                    PageTextSources texts);

    // Holding registers 0..182 in three block reads, each only after the one
    // before succeeded; false when one failed.
    bool ReadParameterImage();
    // The list of the current access level from ParameterImage into the list
    // holder; false when a read the values need failed.
    bool BuildParameterList();
    // Every page's read in their order, asking nothing: the start-up's.
    void readPages();

    // The operations of the tool bars; parent: the page whose button it was.
    void ReadAllPagesFromDevice(QWidget* parent);
    void WriteAllPagesToDevice(QWidget* parent);
    void OpenParameterFile(QWidget* parent);
    void SaveParameterFile(QWidget* parent);
    void PrintParameterList(QWidget* parent);

    ::ParameterImage ParameterImage{};

private:
    WholePage& page(PageId id) const { return *pages_[std::size_t(pageIndex(id))]; }
    void writePages();
    // No page holds values loaded from a file any more.
    void dropLoadedValues();
    bool readAndBuildList();
    // The same while the windows repaint, with the image read counted.
    bool readAndBuildListBusy(ProgressKind kind);
    QString listText(int entry) const;

    Controller& controller_;
    WholeHost& host_;
    std::array<WholePage*, PageCount> pages_;
    PageTextSources texts_;
};

#pragma once
// Parameter page tests: the forms linked to the simulator at the baud rate of
// its options without the main window's start-up, and what the simulator was
// sent. The simulator runs in process unless the fixture asks for the pty.
// controller() sets the line to 19200 baud (on the pty a page read then takes
// half the line time); a test that reads the controller's own serial settings
// pins the rate it expects.
#include "GuiFixture.h"

#include "link/LinkSettings.h"
#include "login/TPasswordDlg.h"
#include "main/TForm1.h"
#include "pages/PageFrame.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

// One read request as the simulator received it.
struct SimRead {
    int function, address, count;
    bool operator==(const SimRead&) const = default;
};
inline void PrintTo(const SimRead& r, std::ostream* os)
{
    *os << "F" << r.function << " " << r.address << "x" << r.count;
}

template <class Page, class Row>
class PageRows;

class PageTest : public GuiTest {
    template <class Page, class Row>
    friend class PageRows;

protected:
    // The identification is copied from the options; write access at
    // technician level. The listener, if any, sees every request.
    void startLinked(SimOptions options, std::function<void(const SimRequest&)> listener = {})
    {
        const QByteArray settings = linkSettingsFor(options.baud);
        writeFile("comcnf.dat", settings);
        if (linkOnPty)
            startSimulator(options, std::move(listener));
        else
            startSimulatorInProcess(options, std::move(listener));
        if (HasFatalFailure())
            return;
        createTestForms();
        LinkSettings link = Controller1->linkSettings();
        ASSERT_FALSE(parseLinkSettings(settings.toStdString(), link));
        Controller1->setLinkSettings(link);
        ASSERT_TRUE(Controller1->OpenComPort());
        Controller1->setIdentity(options.type, options.version);
        PasswordDlg->WriteAccess = true;
        PasswordDlg->AcceptedLevel = TPasswordDlg::TechnicianLevel;
    }

    // Function 6 frames the simulator received: register and signed value.
    std::vector<std::pair<int, int>> writes() const
    {
        std::vector<std::pair<int, int>> out;
        for (const SimRequest& r : sim->requests())
            if (r.bytes.size() >= 6 && r.bytes[1] == 6)
                out.emplace_back(r.bytes[2] << 8 | r.bytes[3], std::int16_t(r.bytes[4] << 8 | r.bytes[5]));
        return out;
    }
    std::vector<int> writtenRegisters() const
    {
        std::vector<int> regs;
        for (const auto& w : writes())
            regs.push_back(w.first);
        return regs;
    }
    // The row's own button, then the page write: neither sends the register,
    // which keeps its value on the controller. The registers the two wrote.
    std::vector<int> expectNeitherWriteSends(QAbstractButton* rowWrite, TParameterPage& page, int reg, int kept)
    {
        sim->clearRequests();
        rowWrite->click();
        page.WritePageToDevice();
        const std::vector<int> regs = writtenRegisters();
        EXPECT_EQ(std::count(regs.begin(), regs.end(), reg), 0) << reg;
        EXPECT_EQ(sim->holding(reg), kept) << reg;
        return regs;
    }
    // The module codes the simulator reports: IO1's in the high byte.
    void setModules(int io1, int io2) { sim->setInput(3, std::uint16_t(io1 << 8 | io2)); }
    // The fitted modules of the options, as the start-up and the poll leave them.
    void fitModules(const SimOptions& options)
    {
        Controller1->setModuleCodes({.io1 = options.io1, .io2 = options.io2});
    }
    // The reads (functions 3 and 4) the simulator received: function, first register, count.
    std::vector<SimRead> reads() const
    {
        std::vector<SimRead> out;
        for (const SimRequest& r : sim->requests())
            if (r.bytes.size() >= 6 && (r.bytes[1] == 3 || r.bytes[1] == 4))
                out.push_back({r.bytes[1], r.bytes[2] << 8 | r.bytes[3], r.bytes[4] << 8 | r.bytes[5]});
        return out;
    }
    // Whether a read (function 3 or 4) started at the register.
    bool readAsked(int function, int reg) const
    {
        for (const SimRequest& r : sim->requests())
            if (r.bytes.size() >= 4 && r.bytes[1] == function && (r.bytes[2] << 8 | r.bytes[3]) == reg)
                return true;
        return false;
    }
    // A combo box's items in order.
    static QStringList itemsOf(const QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    // Set by a fixture whose tests need the real line (its closing, its
    // timing): startLinked then runs the simulator on a pty.
    bool linkOnPty = false;

    static SimOptions controller(int version, int io1, int io2)
    {
        SimOptions o;
        o.baud = 19200;
        o.version = version;
        o.io1 = io1;
        o.io2 = io2;
        return o;
    }
};

// A page's rows by its row enum; the fixture names the page.
template <class Page, class Row>
class PageRows {
public:
    virtual ~PageRows() = default;

protected:
    virtual Page* page() const = 0;
    void read() { page()->ReadPageFromDevice(); }
    ParameterRow& row(Row r) { return page()->row(r); }
    QLineEdit* edit(Row r) { return row(r).edit; }
    QComboBox* box(Row r) { return row(r).box; }
    QStringList items(Row r) { return PageTest::itemsOf(box(r)); }
    // As the user picks an item: the selection changes and the combo reports it.
    void pick(Row r, int index) { PageTest::pickAsUser(box(r), index); }
};

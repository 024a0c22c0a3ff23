#pragma once
// Page tests that make one read in the middle of a page read fail: the
// simulator answers the next request after a chosen one with an exception.
#include "PageFixture.h"

#include <atomic>

class FaultAfterTest : public PageTest {
protected:
    // As startLinked, with the simulator watching for the armed request.
    void startLinkedWatched(SimOptions options)
    {
        const QByteArray settings = linkSettingsFor(options.baud);
        writeFile("comcnf.dat", settings);
        options.linkPath = dir.filePath(QStringLiteral("com1")).toStdString();
        sim = std::make_unique<Simulator>(options);
        sim->setRequestListener([this](const SimRequest& r) {
            int key = r.bytes.size() >= 4 ? (r.bytes[1] << 16 | r.bytes[2] << 8 | r.bytes[3]) : -2;
            if (Armed.compare_exchange_strong(key, -1))
                sim->addFault({.kind = SimFaultKind::Exception, .count = 1, .value = 2});
        });
        std::string error;
        ASSERT_TRUE(sim->start(&error)) << error;
        qputenv("ZUL_COM1", QByteArray::fromStdString(options.linkPath));
        createTestForms();
        ASSERT_FALSE(parseLinkSettings(settings.toStdString(), *Form1));
        ASSERT_TRUE(Form1->OpenComPort());
        Form1->DeviceType = std::int16_t(options.type);
        Form1->DeviceVersion = std::int16_t(options.version);
        PasswordDlg->WriteAccess = true;
        PasswordDlg->AcceptedLevel = TPasswordDlg::TechnicianLevel;
    }

    // The request after the next read with this function at this register
    // gets an exception reply (once).
    void failRequestAfter(int function, int reg) { Armed = function << 16 | reg; }

    std::atomic<int> Armed{-1};
};

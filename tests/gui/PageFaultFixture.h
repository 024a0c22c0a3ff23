#pragma once
// Page tests whose simulator can fail one chosen request, and the reads it
// received.
#include "PageFixture.h"

#include <atomic>
#include <ostream>

// One read request as the simulator received it.
struct SimRead {
    int function, address, count;
    bool operator==(const SimRead&) const = default;
};
inline void PrintTo(const SimRead& r, std::ostream* os)
{
    *os << "F" << r.function << " " << r.address << "x" << r.count;
}

class PageFaultTest : public PageTest {
protected:
    // As startLinked, with the simulator able to fail a chosen request.
    void startFailable(SimOptions options)
    {
        const QByteArray settings = linkSettingsFor(options.baud);
        writeFile("comcnf.dat", settings);
        options.linkPath = dir.filePath(QStringLiteral("com1")).toStdString();
        sim = std::make_unique<Simulator>(options);
        sim->setRequestListener([this](const SimRequest&) {
            if (++seen == failAfter)
                sim->addFault(exceptionOnce());
        });
        std::string error;
        ASSERT_TRUE(sim->start(&error)) << error;
        qputenv("ZUL_COM1", QByteArray::fromStdString(options.linkPath));
        createTestForms();
        ASSERT_FALSE(parseLinkSettings(settings.toStdString(), *Form1));
        ASSERT_TRUE(Form1->OpenComPort());
        Form1->DeviceType = std::int16_t(options.type);
        Form1->DeviceVersion = std::int16_t(options.version);
        // The fitted modules as the start-up and the poll leave them.
        Form1->ModuleCodeIO1 = options.io1;
        Form1->ModuleCodeIO2 = options.io2;
        PasswordDlg->WriteAccess = true;
        PasswordDlg->AcceptedLevel = TPasswordDlg::TechnicianLevel;
    }
    // The n-th request from now (1-based) gets an exception reply.
    void failRequest(int n)
    {
        seen = 0;
        failAfter = n - 1;
        if (n == 1)
            sim->addFault(exceptionOnce());
    }
    std::vector<SimRead> reads() const
    {
        std::vector<SimRead> out;
        for (const SimRequest& r : sim->requests())
            if (r.bytes.size() >= 6 && (r.bytes[1] == 3 || r.bytes[1] == 4))
                out.push_back({r.bytes[1], r.bytes[2] << 8 | r.bytes[3], r.bytes[4] << 8 | r.bytes[5]});
        return out;
    }
    // The place (1-based) among all requests of the first one that reads `address` with `function`.
    int requestIndex(int function, int address) const
    {
        const auto all = sim->requests();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].bytes.size() >= 4 && all[i].bytes[1] == function &&
                (all[i].bytes[2] << 8 | all[i].bytes[3]) == address)
                return int(i) + 1;
        return -1;
    }

private:
    static SimFault exceptionOnce()
    {
        return {.kind = SimFaultKind::Exception, .count = 1, .scope = SimFaultScope::Reads, .value = 2};
    }
    std::atomic<int> seen{0};
    std::atomic<int> failAfter{-1};
};

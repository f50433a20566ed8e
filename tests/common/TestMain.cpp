#include "Choque.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstring>

namespace tebrin_test {
std::vector<Entry>& registry()
{
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace tebrin_test

int main(int argc, char** argv)
{
    // A crash test's child process runs its job and nothing else.
    if (const int rc = Choque::EjecutarHijoSiSePide(argc, argv); rc >= 0)
        return rc;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TebrinPOS-tests"));
    auto& entries = tebrin_test::registry();
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return std::strcmp(a.name, b.name) < 0; });

    // An optional first argument names the one class to run.
    const char* only = nullptr;
    if (argc > 1 && argv[1][0] != '-') {
        for (const auto& e : entries)
            if (std::strcmp(e.name, argv[1]) == 0)
                only = argv[1];
    }
    std::vector<char*> args(argv, argv + argc);
    if (only)
        args.erase(args.begin() + 1);

    int failed = 0;
    for (const auto& e : entries) {
        if (only && std::strcmp(e.name, only) != 0)
            continue;
        auto test = e.make();
        if (QTest::qExec(test.get(), int(args.size()), args.data()) != 0)
            ++failed;
    }
    return failed;
}

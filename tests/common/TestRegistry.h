#pragma once
// Test classes register themselves; each test program (one per folder) runs them all.
//   class TestFoo : public QObject { Q_OBJECT ... };
//   TEBRIN_TEST(TestFoo)
//   #include "tst_foo.moc"        // when the class is declared in the .cpp
// Running one class: tst_foundation TestFoo [test functions and QTest options]

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace tebrin_test {
struct Entry {
    const char* name;
    std::function<std::unique_ptr<QObject>()> make;
};
std::vector<Entry>& registry();
struct Registrar {
    Registrar(const char* name, std::function<std::unique_ptr<QObject>()> make)
    {
        registry().push_back({name, std::move(make)});
    }
};
}  // namespace tebrin_test

#define TEBRIN_TEST(Class)                                                                \
    static tebrin_test::Registrar tebrinRegistrar_##Class(#Class, [] {                    \
        return std::unique_ptr<QObject>(new Class);                                       \
    });

// At the end of the suite, waits for the global thread pool's workers to
// finish and exit, so that their per-thread OpenSSL state is released before
// the leak check runs at exit.

#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

class EsperarTrabalhadores : public ::testing::Environment {
public:
    void TearDown() override { QThreadPool::globalInstance()->waitForDone(); }
};

[[maybe_unused]] ::testing::Environment* const ambiente =
    ::testing::AddGlobalTestEnvironment(new EsperarTrabalhadores);

} // namespace

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <openssl/crypto.h>

int main(int argc, char** argv) {
    // OpenSSL's exit clean-up runs among the exit handlers, before the thread
    // pool's workers have ended, and drops the per-thread key of its error
    // queues: a worker that used OpenSSL and ends after it never frees its
    // queue, and the leak check at exit reports it. The process is ending
    // anyway, so OpenSSL is left as it is.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#pragma once

// A Boost.Beast body type that collects into a QByteArray and refuses, as
// it streams, to grow past its limit.

#include <QByteArray>
#include <boost/asio/buffer.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/optional.hpp>
#include <cstdint>

namespace vallora::detalhe_http {

struct CorpoLimitado {
    struct value_type {
        QByteArray bytes;
        qint64 limite = 0;
        bool excedeu = false;
    };

    class reader {
    public:
        template <bool isRequest, class Fields>
        explicit reader(boost::beast::http::header<isRequest, Fields>&, value_type& corpo)
            : _corpo(corpo) {}

        void init(const boost::optional<std::uint64_t>& tamanho, boost::beast::error_code& ec) {
            if (tamanho && *tamanho > static_cast<std::uint64_t>(_corpo.limite)) {
                _corpo.excedeu = true;
                ec = boost::beast::http::error::body_limit;
                return;
            }
            // Grows as the bytes come; a declared size reserves only a little,
            // so a client cannot make us hold memory it never sends.
            if (tamanho) {
                _corpo.bytes.reserve(static_cast<qsizetype>(
                    std::min<std::uint64_t>(*tamanho, std::uint64_t{1} << 20)));
            }
            ec = {};
        }

        template <class Sequencia>
        std::size_t put(const Sequencia& buffers, boost::beast::error_code& ec) {
            std::size_t total = 0;
            for (auto it = boost::asio::buffer_sequence_begin(buffers);
                 it != boost::asio::buffer_sequence_end(buffers); ++it) {
                const boost::asio::const_buffer b = *it;
                if (_corpo.bytes.size() + static_cast<qint64>(b.size()) > _corpo.limite) {
                    _corpo.excedeu = true;
                    ec = boost::beast::http::error::body_limit;
                    return total;
                }
                _corpo.bytes.append(static_cast<const char*>(b.data()),
                                    static_cast<qsizetype>(b.size()));
                total += b.size();
            }
            ec = {};
            return total;
        }

        void finish(boost::beast::error_code& ec) { ec = {}; }

    private:
        value_type& _corpo;
    };
};

} // namespace vallora::detalhe_http

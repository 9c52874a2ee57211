#include "core/link/common/mivo_link_config.h"

namespace {
MivoLinkConfig &current() {
    static MivoLinkConfig config;
    return config;
}
} // namespace

const MivoLinkConfig &mivoLinkConfig() {
    return current();
}

void setMivoLinkConfig(MivoLinkConfig config) {
    current() = std::move(config);
}

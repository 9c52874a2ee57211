#include "ui/platform/desktop_share.h"

namespace {
Share *installed = nullptr;
}

Share &shareFacility() {
    // Linux offers no share sheet to hand a text to: the share is recorded.
    static RecordingShare recorded;
    return installed ? *installed : recorded;
}

void setShareFacility(Share *share) {
    installed = share;
}

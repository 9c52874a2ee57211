#pragma once

namespace standin {

// The demo accounts of the stand-in.
inline constexpr const char *kDemoUser = "demo";
inline constexpr const char *kDemoPassword = "demo1234";
inline constexpr const char *kTwoStepUser = "family";
inline constexpr const char *kTwoStepPassword = "family1234";
inline constexpr const char *kTwoStepCode = "123456";
// The platform owner, who moderates the vendor directory.
inline constexpr const char *kOwnerUser = "owner";
inline constexpr const char *kOwnerPassword = "owner1234";

} // namespace standin

#pragma once

#include "core/api/api.h"

// What keeps a chosen photo from being sent: the service takes pictures in JPEG, PNG or WebP of
// up to kMaxPhotoBytes.
enum class PhotoProblem { None, TooLarge, NotPicture };

inline constexpr qint64 kMaxPhotoBytes = 5 * 1024 * 1024;

// Looks at the file's length and its first bytes; a file that cannot be read is no picture.
PhotoProblem photoProblem(const UploadFile &file);

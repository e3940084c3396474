/*
 * Holds the definition behind the header's declaration of lcImages.
 */
#include "images/ImagesLog.h"

Q_LOGGING_CATEGORY(lcImages, "briscai.images")

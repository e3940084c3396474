/*
 * Exports the library's symbols when APPSERVER_BUILD is defined, otherwise imports them.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(APPSERVER_BUILD)
#define APPSERVER_EXPORT Q_DECL_EXPORT
#else
#define APPSERVER_EXPORT Q_DECL_IMPORT
#endif

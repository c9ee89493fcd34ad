#pragma once

// The RapidJSON headers, for every file that uses RapidJSON: include them only through here.
// (The one sanitizer check their stack trips is left out by scripts/ubsan-ignorelist.txt.)
#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

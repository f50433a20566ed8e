#pragma once
// The value of one hexadecimal digit (either case), -1 for any other character: the
// percent codes of HTTP parameters and the \u escapes of JSON strings.

#include <QChar>

inline int ValorHex(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

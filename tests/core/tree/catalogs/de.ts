<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>QCoreApplication</name>
    <message>
        <source>Unknown token %1</source>
        <translation>Unbekanntes Zeichen %1</translation>
    </message>
</context>
</TS>

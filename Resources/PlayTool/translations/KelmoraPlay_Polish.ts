<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>AddLoadWidget</name>
    <message>
        <source>Form</source>
        <extracomment>window title of the form</extracomment>
        <translation>Form</translation>
    </message>
    <message>
        <source>Please wait: %1/%2</source>
        <extracomment>import progress, %1 done of %2</extracomment>
        <translation>Proszę czekać: %1/%2</translation>
    </message>
    <message>
        <source>Please wait: 0/0</source>
        <extracomment>progress label as the form stores it</extracomment>
        <translation>Proszę czekać: 0/0</translation>
    </message>
    <message>
        <source>The library cannot be saved: %1 of %2 files were not added.</source>
        <extracomment>import notice, library not writable: %1 files not stored of the %2 chosen</extracomment>
        <translation>Nie można zapisać biblioteki: nie dodano %1 z %2 plików.</translation>
    </message>
</context>
<context>
    <name>ChangeColorWidget</name>
    <message>
        <source>Form</source>
        <extracomment>window title of the form</extracomment>
        <translation>Form</translation>
    </message>
    <message>
        <source>重置</source>
        <extracomment>colour panel reset button</extracomment>
        <translation>Resetuj</translation>
    </message>
</context>
<context>
    <name>CustomListItem</name>
    <message>
        <source>Driving events: %1</source>
        <extracomment>tooltip of the event badge of a file row, %1 the number of events</extracomment>
        <translation>Zdarzenia jazdy: %1</translation>
    </message>
    <message>
        <source>%1 (file time)</source>
        <extracomment>file row: the file&apos;s modification time, shown while the recording&apos;s own clock is not known</extracomment>
        <translation>%1 (czas pliku)</translation>
    </message>
    <message>
        <source>%1 (import time)</source>
        <extracomment>file row: when the file was imported, shown when neither its clock nor the file is there</extracomment>
        <translation>%1 (czas importu)</translation>
    </message>
</context>
<context>
    <name>EventTimeline</name>
    <message>
        <source>Braking</source>
        <extracomment>kind of a driving event in its mark tooltip</extracomment>
        <translation>Hamowanie</translation>
    </message>
    <message>
        <source>Acceleration</source>
        <extracomment>kind of a driving event in its mark tooltip</extracomment>
        <translation>Przyspieszenie</translation>
    </message>
    <message>
        <source>Turn</source>
        <extracomment>kind of a driving event in its mark tooltip</extracomment>
        <translation>Zakręt</translation>
    </message>
    <message>
        <source>Impact</source>
        <extracomment>kind of a driving event in its mark tooltip</extracomment>
        <translation>Uderzenie</translation>
    </message>
    <message>
        <source>Speeding</source>
        <extracomment>kind of a driving event in its mark tooltip</extracomment>
        <translation>Przekroczenie prędkości</translation>
    </message>
    <message>
        <source>%1 at %2, peak %3</source>
        <extracomment>event mark tooltip: %1 kind, %2 time m:ss, %3 peak value with unit</extracomment>
        <translation>%1 w %2, szczyt %3</translation>
    </message>
</context>
<context>
    <name>FilesListView</name>
    <message>
        <source>Export track…</source>
        <extracomment>file list row menu: save this recording&apos;s GPS track as GPX, CSV or GeoJSON</extracomment>
        <translation>Eksportuj trasę…</translation>
    </message>
    <message>
        <source>Group by trip</source>
        <extracomment>tool tip of tripsButton: show the list as trips (drives) or as files</extracomment>
        <translation>Grupuj według tras</translation>
    </message>
    <message>
        <source>Add a folder</source>
        <extracomment>tool tip of addFolderButton, which adds every recording under a folder (e.g. a camera&apos;s card), and title of its folder dialog</extracomment>
        <translation>Dodaj folder</translation>
    </message>
    <message>
        <source>Play trip</source>
        <extracomment>file list trip header menu: play the trip&apos;s recordings one after the other</extracomment>
        <translation>Odtwórz trasę</translation>
    </message>
    <message>
        <source>设置</source>
        <extracomment>tool tip of setButton (visible words)</extracomment>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>打开文件</source>
        <extracomment>tool tip of pushButton_2 (visible words)</extracomment>
        <translation>Otwórz pliki</translation>
    </message>
    <message>
        <source>清空列表</source>
        <extracomment>tool tip of deleteButton (visible words)</extracomment>
        <translation>Wyczyść listę</translation>
    </message>
    <message>
        <source>排序</source>
        <extracomment>tool tip of pushButton_4 (visible words)</extracomment>
        <translation>Sortuj</translation>
    </message>
    <message>
        <source>listFilesForDelete</source>
        <extracomment>warning before adding to a list of more than 700 rows</extracomment>
        <translation>Lista odtwarzania zawiera zbyt wiele plików. Usuń zbędne pliki, zanim dodasz nowe.</translation>
    </message>
    <message>
        <source>selectFiles_Added</source>
        <extracomment>every chosen file is already listed</extracomment>
        <translation>Wybrany plik został już dodany</translation>
    </message>
    <message>
        <source>Video is loading</source>
        <extracomment>import dialog title given by the file list</extracomment>
        <translation>Wczytywanie filmów</translation>
    </message>
    <message>
        <source>Show as 360°</source>
        <extracomment>file list row menu: show this recording as a panorama (it is shown flat now)</extracomment>
        <translation>Pokaż jako 360°</translation>
    </message>
    <message>
        <source>Show flat</source>
        <extracomment>file list row menu: show this recording flat (it is shown as a panorama now)</extracomment>
        <translation>Pokaż płasko</translation>
    </message>
</context>
<context>
    <name>GsensorView</name>
    <message>
        <source>Form</source>
        <extracomment>window title of the form</extracomment>
        <translation>Form</translation>
    </message>
    <message>
        <source> X:0.0</source>
        <extracomment>legend entry before the first sample</extracomment>
        <translation> X:0.0</translation>
    </message>
    <message>
        <source> Y:0.0</source>
        <extracomment>legend entry before the first sample</extracomment>
        <translation> Y:0.0</translation>
    </message>
    <message>
        <source> Z:0.0</source>
        <extracomment>legend entry before the first sample</extracomment>
        <translation> Z:0.0</translation>
    </message>
</context>
<context>
    <name>HudView</name>
    <message>
        <source>no_prompt_again</source>
        <extracomment>option of the missing-frame prompt</extracomment>
        <translation>Nie pokazuj ponownie</translation>
    </message>
</context>
<context>
    <name>JobQueue</name>
    <message>
        <source>ffmpeg_not_found</source>
        <extracomment>cut or still failed: the ffmpeg program could not be started</extracomment>
        <translation>Nie znaleziono programu ffmpeg. Zainstaluj ffmpeg i spróbuj ponownie.</translation>
    </message>
</context>
<context>
    <name>LogoWidget</name>
    <message>
        <source>Form</source>
        <extracomment>window title of the form</extracomment>
        <translation>Form</translation>
    </message>
    <message>
        <source>无GPS数据</source>
        <extracomment>placeholder label as the form stores it</extracomment>
        <translation>Brak danych GPS</translation>
    </message>
    <message>
        <source>No GPS</source>
        <extracomment>placeholder, recording without GPS</extracomment>
        <translation>Brak danych GPS</translation>
    </message>
    <message>
        <source>no network</source>
        <extracomment>placeholder, map service unreachable</extracomment>
        <translation>Sprawdź połączenie z internetem</translation>
    </message>
    <message>
        <source>check networking</source>
        <extracomment>placeholder while the network is probed</extracomment>
        <translation>Sprawdzanie połączenia…</translation>
    </message>
</context>
<context>
    <name>MainComposition</name>
    <message>
        <source>The video library was damaged. It was kept as %1 and a new library was started.</source>
        <extracomment>start-up notice, damaged library moved aside; %1 the kept file&apos;s name</extracomment>
        <translation>Biblioteka filmów była uszkodzona. Zachowano ją jako %1 i utworzono nową bibliotekę.</translation>
    </message>
    <message>
        <source>The video library cannot be saved: the app-data folder cannot be written.</source>
        <extracomment>start-up notice, the app-data folder cannot be written</extracomment>
        <translation>Nie można zapisać biblioteki filmów: folder danych aplikacji jest niedostępny do zapisu.</translation>
    </message>
</context>
<context>
    <name>MapShow</name>
    <message>
        <source>Form</source>
        <extracomment>window title of the form</extracomment>
        <translation>Form</translation>
    </message>
    <message>
        <source>No network: the route is drawn on map tiles seen before.</source>
        <extracomment>map panel notice: offline, the route drawn over the map tiles cached before</extracomment>
        <translation>Brak sieci: trasa jest rysowana na wcześniej wczytanych kafelkach mapy.</translation>
    </message>
    <message>
        <source>The map service could not be loaded: the route is drawn without map tiles.</source>
        <extracomment>map panel notice: the map page could not load at all, only the route is drawn</extracomment>
        <translation>Nie udało się wczytać usługi map: trasa jest rysowana bez podkładu mapy.</translation>
    </message>
    <message>
        <source>Baidu Maps refused the key: showing OpenStreetMap. Check the key in the settings.</source>
        <extracomment>map panel notice: Baidu refused the key, so the keyless map shows</extracomment>
        <translation>Baidu Maps odrzuciło klucz: wyświetlana jest mapa OpenStreetMap. Sprawdź klucz w ustawieniach.</translation>
    </message>
    <message>
        <source>Google Maps refused the key: showing OpenStreetMap. Check the key in the settings.</source>
        <extracomment>map panel notice: Google refused the key, so the keyless map shows</extracomment>
        <translation>Google Maps odrzuciło klucz: wyświetlana jest mapa OpenStreetMap. Sprawdź klucz w ustawieniach.</translation>
    </message>
</context>
<context>
    <name>MessageInfoView</name>
    <message>
        <source>Form</source>
        <extracomment>window title of the form</extracomment>
        <translation>Form</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Gps信息&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <extracomment>tool tip of messageButton (rich text as the form stores it)</extracomment>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Informacje GPS&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;播放信息&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <extracomment>tool tip of gpsButton (rich text as the form stores it)</extracomment>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Informacje o odtwarzaniu&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Aev-Speed</source>
        <extracomment>GPS page caption, average speed</extracomment>
        <translation>Średnia prędkość</translation>
    </message>
    <message>
        <source>Max-Speed</source>
        <extracomment>GPS page caption, maximum speed</extracomment>
        <translation>Maks. prędkość</translation>
    </message>
    <message>
        <source>Latitude</source>
        <extracomment>GPS page caption</extracomment>
        <translation>Szerokość geogr.</translation>
    </message>
    <message>
        <source>Longitude</source>
        <extracomment>GPS page caption</extracomment>
        <translation>Długość geogr.</translation>
    </message>
    <message>
        <source>Distance</source>
        <extracomment>GPS page caption, distance driven</extracomment>
        <translation>Dystans</translation>
    </message>
    <message>
        <source>0</source>
        <extracomment>value labels before the first sample</extracomment>
        <translation>0</translation>
    </message>
    <message>
        <source>File Name</source>
        <extracomment>play-information caption</extracomment>
        <translation>Nazwa pliku</translation>
    </message>
    <message>
        <source>Size</source>
        <extracomment>play-information caption</extracomment>
        <translation>Rozmiar</translation>
    </message>
    <message>
        <source>Format</source>
        <extracomment>play-information caption</extracomment>
        <translation>Format</translation>
    </message>
    <message>
        <source>Demuxer</source>
        <extracomment>play-information caption</extracomment>
        <translation>Demultiplekser</translation>
    </message>
    <message>
        <source>Duration</source>
        <extracomment>play-information caption</extracomment>
        <translation>Czas trwania</translation>
    </message>
    <message>
        <source>Pixel format</source>
        <extracomment>play-information caption</extracomment>
        <translation>Format pikseli</translation>
    </message>
    <message>
        <source>Video size</source>
        <extracomment>play-information caption</extracomment>
        <translation>Rozmiar wideo</translation>
    </message>
    <message>
        <source>Display size</source>
        <extracomment>play-information caption</extracomment>
        <translation>Rozmiar wyświetlania</translation>
    </message>
    <message>
        <source>Hwdec</source>
        <extracomment>play-information caption</extracomment>
        <translation>Dekodowanie sprzętowe</translation>
    </message>
    <message>
        <source>Video aspect</source>
        <extracomment>play-information caption</extracomment>
        <translation>Proporcje obrazu</translation>
    </message>
    <message>
        <source>Trip: %1 files, %2, %3</source>
        <extracomment>info panel while a trip plays: %1 files in the trip, %2 its duration, %3 its distance</extracomment>
        <translation>Trasa: plików %1, %2, %3</translation>
    </message>
    <message>
        <source>Max %1, moving average %2</source>
        <extracomment>info panel while a trip plays: %1 its top speed, %2 its average speed while moving (display unit)</extracomment>
        <translation>Maks. %1, średnia w ruchu %2</translation>
    </message>
</context>
<context>
    <name>PlayerTool</name>
    <message>
        <source>Form</source>
        <extracomment>window title of the form</extracomment>
        <translation>Form</translation>
    </message>
    <message>
        <source>00:00</source>
        <extracomment>time labels as the form stores them</extracomment>
        <translation>00:00</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;缩小&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <extracomment>tool tip of scaleSmall (rich text as the form stores it)</extracomment>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Pomniejsz&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;放大&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <extracomment>tool tip of scaleBig (rich text as the form stores it)</extracomment>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Powiększ&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;抓图&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <extracomment>tool tip of imageButton (rich text as the form stores it)</extracomment>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Zrzut klatki&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;视频编辑&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <extracomment>tool tip of cutButton (rich text as the form stores it)</extracomment>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Edytuj wideo&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;调色&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <extracomment>tool tip of colorButton (rich text as the form stores it)</extracomment>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Ustawienia obrazu&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;循环播放&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <extracomment>tool tip of replayButton (rich text as the form stores it)</extracomment>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Odtwarzanie w pętli&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;上一段&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <extracomment>tool tip of previousButton (rich text as the form stores it)</extracomment>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Poprzedni film&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;播放/暂停&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <extracomment>tool tip of playButton (rich text as the form stores it)</extracomment>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Odtwórz/Wstrzymaj&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;下一段&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <extracomment>tool tip of nextButton (rich text as the form stores it)</extracomment>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Następny film&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;音量&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <extracomment>tool tip of volumeButton (rich text as the form stores it)</extracomment>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Głośność&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;播放速度&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <extracomment>tool tip of playSpeedButton (rich text as the form stores it)</extracomment>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Szybkość odtwarzania&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;全屏/退出全屏&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <extracomment>tool tip of fullButton (rich text as the form stores it)</extracomment>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Pełny ekran/Zamknij pełny ekran&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;全景模式&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <extracomment>tool tip of play360 (rich text as the form stores it)</extracomment>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Tryb panoramiczny&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>cutimage_Success</source>
        <extracomment>still capture written</extracomment>
        <translation>Zapisano zrzut klatki</translation>
    </message>
    <message>
        <source>cutimage_fail</source>
        <extracomment>still capture failed</extracomment>
        <translation>Nie udało się zapisać zrzutu klatki</translation>
    </message>
    <message>
        <source>list_play</source>
        <extracomment>loop button tool tip, whole list</extracomment>
        <translation>Zapętl listę</translation>
    </message>
    <message>
        <source>one_play</source>
        <extracomment>loop button tool tip, one recording</extracomment>
        <translation>Zapętl bieżący film</translation>
    </message>
    <message>
        <source>saveFilePath_noSet</source>
        <extracomment>capture or cut without a usable save folder</extracomment>
        <translation>Folder zapisu nie istnieje. Ustaw go ponownie.</translation>
    </message>
    <message>
        <source>userTapToolButtonChangeModel</source>
        <extracomment>panorama button while smoothness first is chosen</extracomment>
        <translation>Najpierw przełącz na tryb „Priorytet wydajności”, a następnie zmień tryb panoramy.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Video_missing_frame</source>
        <extracomment>decoding falls behind (dropped frames)</extracomment>
        <translation>Dekodowanie wideo przebiega zbyt wolno i odtwarzanie może nie być płynne. Zamknij niektóre programy lub zmień tryb odtwarzania i spróbuj ponownie.</translation>
    </message>
</context>
<context>
    <name>SetWidget</name>
    <message>
        <source>Form</source>
        <extracomment>window title of the form</extracomment>
        <translation>Form</translation>
    </message>
    <message>
        <source>速度单位</source>
        <extracomment>heading</extracomment>
        <translation>Jednostka prędkości</translation>
    </message>
    <message>
        <source>  KMH</source>
        <extracomment>speed unit 0</extracomment>
        <translation>  km/h</translation>
    </message>
    <message>
        <source>  PMH</source>
        <extracomment>speed unit 1</extracomment>
        <translation>  mph</translation>
    </message>
    <message>
        <source>经纬度</source>
        <extracomment>heading</extracomment>
        <translation>Współrzędne</translation>
    </message>
    <message>
        <source>  度/分/秒</source>
        <extracomment>coordinate format 0</extracomment>
        <translation>  Stopnie/minuty/sekundy</translation>
    </message>
    <message>
        <source>  小数点显示</source>
        <extracomment>coordinate format 1</extracomment>
        <translation>  Stopnie dziesiętne</translation>
    </message>
    <message>
        <source>地图</source>
        <extracomment>heading</extracomment>
        <translation>Mapa</translation>
    </message>
    <message>
        <source>  Google Map</source>
        <extracomment>map type 0</extracomment>
        <translation>  Mapy Google</translation>
    </message>
    <message>
        <source>  百度地图</source>
        <extracomment>map type 1</extracomment>
        <translation>  Mapy Baidu</translation>
    </message>
    <message>
        <source>OpenStreetMap</source>
        <extracomment>map type 2 (a name: kept as is)</extracomment>
        <translation>OpenStreetMap</translation>
    </message>
    <message>
        <source>Key</source>
        <extracomment>label of the key field of the chosen map (Google or Baidu)</extracomment>
        <translation>Klucz</translation>
    </message>
    <message>
        <source>Without a key the map shows OpenStreetMap</source>
        <extracomment>placeholder of the map key field</extracomment>
        <translation>Bez klucza mapa pokazuje OpenStreetMap</translation>
    </message>
    <message>
        <source>播放模式</source>
        <extracomment>heading</extracomment>
        <translation>Tryb odtwarzania</translation>
    </message>
    <message>
        <source>  单路播放</source>
        <extracomment>play mode 0</extracomment>
        <translation>  Jeden kanał</translation>
    </message>
    <message>
        <source>  双路播放</source>
        <extracomment>play mode 1</extracomment>
        <translation>  Dwa kanały</translation>
    </message>
    <message>
        <source>  三路播放</source>
        <extracomment>play mode 2</extracomment>
        <translation>  Trzy kanały</translation>
    </message>
    <message>
        <source>  四路播放</source>
        <extracomment>play mode 3</extracomment>
        <translation>  Cztery kanały</translation>
    </message>
    <message>
        <source>注意：多路播放可能会号致电脑运行速度交慢。</source>
        <extracomment>note under the play modes</extracomment>
        <translation>Uwaga: odtwarzanie wielokanałowe może spowolnić komputer.</translation>
    </message>
    <message>
        <source>文件保存路径</source>
        <extracomment>heading</extracomment>
        <translation>Folder zapisu</translation>
    </message>
    <message>
        <source>设置保存路径</source>
        <extracomment>save folder label before one is chosen</extracomment>
        <translation>Ustaw folder zapisu</translation>
    </message>
    <message>
        <source>选择路径</source>
        <extracomment>tool tip of openPathButton</extracomment>
        <translation>Wybierz folder</translation>
    </message>
    <message>
        <source>语言</source>
        <extracomment>heading</extracomment>
        <translation>Język</translation>
    </message>
    <message>
        <source>播放性能</source>
        <extracomment>heading</extracomment>
        <translation>Wydajność odtwarzania</translation>
    </message>
    <message>
        <source> 性能优先</source>
        <extracomment>player type 0</extracomment>
        <translation> Priorytet wydajności</translation>
    </message>
    <message>
        <source>流畅优先</source>
        <extracomment>player type 1</extracomment>
        <translation>Priorytet płynności</translation>
    </message>
    <message>
        <source>China</source>
        <extracomment>language list entry, always in its own language</extracomment>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>English</source>
        <extracomment>language list entry, always in its own language</extracomment>
        <translation>English</translation>
    </message>
    <message>
        <source>French</source>
        <extracomment>language list entry, always in its own language</extracomment>
        <translation>Français</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <extracomment>language list entry, always in its own language</extracomment>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Italiano</source>
        <extracomment>language list entry, always in its own language</extracomment>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Japan</source>
        <extracomment>language list entry, always in its own language</extracomment>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Korean</source>
        <extracomment>language list entry, always in its own language</extracomment>
        <translation>한국어</translation>
    </message>
    <message>
        <source>POLISH</source>
        <extracomment>language list entry, always in its own language</extracomment>
        <translation>Polski</translation>
    </message>
    <message>
        <source>Russian</source>
        <extracomment>language list entry, always in its own language</extracomment>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Spanish</source>
        <extracomment>language list entry, always in its own language</extracomment>
        <translation>Español</translation>
    </message>
    <message>
        <source>UserChangePlayerType</source>
        <extracomment>player type change needs a restart</extracomment>
        <translation>Zmiana wydajności odtwarzania zacznie działać po ponownym uruchomieniu odtwarzacza.</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <extracomment>about page, %1 the version</extracomment>
        <translation>Wersja: %1</translation>
    </message>
    <message>
        <source>KELMORA PLAYER</source>
        <extracomment>product caption (a name: kept as is)</extracomment>
        <translation>KELMORA PLAYER</translation>
    </message>
    <message>
        <source>Website: www.kelmora.example</source>
        <extracomment>about page, web site line</extracomment>
        <translation>Strona internetowa: www.kelmora.example</translation>
    </message>
    <message>
        <source>Technical support: support@kelmora.example</source>
        <extracomment>about page, support address line</extracomment>
        <translation>Pomoc techniczna: support@kelmora.example</translation>
    </message>
    <message>
        <source>Driving events</source>
        <extracomment>settings heading of the event limits</extracomment>
        <translation>Zdarzenia jazdy</translation>
    </message>
    <message>
        <source>Braking (g)</source>
        <extracomment>label of the braking limit field</extracomment>
        <translation>Hamowanie (g)</translation>
    </message>
    <message>
        <source>Acceleration (g)</source>
        <extracomment>label of the acceleration limit field</extracomment>
        <translation>Przyspieszenie (g)</translation>
    </message>
    <message>
        <source>Turn (g)</source>
        <extracomment>label of the turn limit field</extracomment>
        <translation>Zakręt (g)</translation>
    </message>
    <message>
        <source>Impact (g)</source>
        <extracomment>label of the impact limit field</extracomment>
        <translation>Uderzenie (g)</translation>
    </message>
    <message>
        <source>Speed limit</source>
        <extracomment>label of the speed limit field</extracomment>
        <translation>Limit prędkości</translation>
    </message>
    <message>
        <source>0 turns speeding events off</source>
        <extracomment>tooltip of the speed limit field</extracomment>
        <translation>0 wyłącza zdarzenia przekroczenia prędkości</translation>
    </message>
    <message>
        <source>Copyright © %1 Kelmora Player maintainers</source>
        <extracomment>about page, %1 the current year</extracomment>
        <translation>Copyright © %1 opiekunowie Kelmora Player</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or later</source>
        <extracomment>about page: the licence of the program</extracomment>
        <translation>Wolne oprogramowanie na licencji GNU General Public License w wersji 3 lub późniejszej</translation>
    </message>
    <message>
        <source>This key is read from %1; a key typed here is used instead.</source>
        <extracomment>tool tip of the map key field when the key comes from the file map_keys.js, %1 its path</extracomment>
        <translation>Ten klucz jest odczytywany z %1; klucz wpisany tutaj zostanie użyty zamiast niego.</translation>
    </message>
</context>
<context>
    <name>SpeedDial</name>
    <message>
        <source>Form</source>
        <extracomment>window title of the form</extracomment>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>SpeedPlayWidget</name>
    <message>
        <source>Form</source>
        <extracomment>window title of the form</extracomment>
        <translation>Form</translation>
    </message>
    <message>
        <source>4X</source>
        <extracomment>speed button</extracomment>
        <translation>4X</translation>
    </message>
    <message>
        <source>2X</source>
        <extracomment>speed button</extracomment>
        <translation>2X</translation>
    </message>
    <message>
        <source>1X</source>
        <extracomment>speed button</extracomment>
        <translation>1X</translation>
    </message>
    <message>
        <source>1/2X</source>
        <extracomment>speed button</extracomment>
        <translation>1/2X</translation>
    </message>
    <message>
        <source>1/4X</source>
        <extracomment>speed button</extracomment>
        <translation>1/4X</translation>
    </message>
</context>
<context>
    <name>ImportFlow</name>
    <message>
        <source>Files that could not be added: %1</source>
        <extracomment>import report heading above the list of refused files with their reasons; %1 is how many</extracomment>
        <translation>Nie dodano plików: %1</translation>
    </message>
</context>
<context>
    <name>TelemetryText</name>
    <message>
        <source>km</source>
        <extracomment>unit of distance, after a number: kilometres</extracomment>
        <translation>km</translation>
    </message>
    <message>
        <source>mi</source>
        <extracomment>unit of distance, after a number: miles</extracomment>
        <translation>mi</translation>
    </message>
    <message>
        <source>km/h</source>
        <extracomment>unit of speed, after a number: kilometres per hour</extracomment>
        <translation>km/h</translation>
    </message>
    <message>
        <source>mph</source>
        <extracomment>unit of speed, after a number: miles per hour</extracomment>
        <translation>mph</translation>
    </message>
    <message>
        <source>m</source>
        <extracomment>unit of distance, after a number: metres (the map&apos;s scale bar)</extracomment>
        <translation>m</translation>
    </message>
</context>
<context>
    <name>ThumbnailMaker</name>
    <message>
        <source>unreadable</source>
        <extracomment>import: a file that could not be read (missing, empty or not a file)</extracomment>
        <translation>nieczytelny</translation>
    </message>
    <message>
        <source>not a recording</source>
        <extracomment>import: a file that is no video recording</extracomment>
        <translation>to nie jest nagranie</translation>
    </message>
    <message>
        <source>no picture</source>
        <extracomment>import: a recording whose picture could not be decoded</extracomment>
        <translation>brak obrazu</translation>
    </message>
</context>
<context>
    <name>TrackExporter</name>
    <message>
        <source>CSV table (*.csv)</source>
        <extracomment>save dialog file type: the track as a table, one row per second</extracomment>
        <translation>Tabela CSV (*.csv)</translation>
    </message>
    <message>
        <source>Export track</source>
        <extracomment>title of the save dialog and of its error message</extracomment>
        <translation>Eksport trasy</translation>
    </message>
    <message>
        <source>GPX track (*.gpx)</source>
        <extracomment>save dialog file type: the track for GPS programs</extracomment>
        <translation>Trasa GPX (*.gpx)</translation>
    </message>
    <message>
        <source>GeoJSON (*.geojson)</source>
        <extracomment>save dialog file type: the track for web maps</extracomment>
        <translation>GeoJSON (*.geojson)</translation>
    </message>
    <message>
        <source>The track could not be saved as %1: %2</source>
        <extracomment>error after the save dialog: %1 the chosen file, %2 the system&apos;s reason</extracomment>
        <translation>Nie można zapisać trasy jako %1: %2</translation>
    </message>
</context>
<context>
    <name>TripHeaderRow</name>
    <message>
        <source>%1  %2 local time</source>
        <extracomment>trip header: %1 date, %2 start–end time, in the computer&apos;s time zone</extracomment>
        <translation>%1  %2 czasu lokalnego</translation>
    </message>
    <message>
        <source>Files: %1</source>
        <extracomment>trip header: how many files (every channel) the trip holds</extracomment>
        <translation>Pliki: %1</translation>
    </message>
    <message>
        <source>Recording without a date</source>
        <extracomment>trip header of a recording whose time is unknown</extracomment>
        <translation>Nagranie bez daty</translation>
    </message>
</context>
<context>
    <name>Video360ModelType</name>
    <message>
        <source>Form</source>
        <extracomment>window title of the form</extracomment>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>VideoEdit</name>
    <message>
        <source>Form</source>
        <extracomment>window title of the form</extracomment>
        <translation>Form</translation>
    </message>
    <message>
        <source>视频编辑</source>
        <extracomment>dialog title</extracomment>
        <translation>Edycja wideo</translation>
    </message>
    <message>
        <source>视频轨迹</source>
        <extracomment>heading of the track choice</extracomment>
        <translation>Ścieżki</translation>
    </message>
    <message>
        <source>  视频轨道</source>
        <extracomment>keep the video track</extracomment>
        <translation>  Ścieżka wideo</translation>
    </message>
    <message>
        <source>  音频轨道</source>
        <extracomment>keep the audio track</extracomment>
        <translation>  Ścieżka dźwiękowa</translation>
    </message>
    <message>
        <source>00:00</source>
        <extracomment>start label as the form stores it</extracomment>
        <translation>00:00</translation>
    </message>
    <message>
        <source>Original Resolution</source>
        <extracomment>resolution button, followed by the size estimate</extracomment>
        <translation>Oryginalna rozdzielczość</translation>
    </message>
    <message>
        <source>cutVideo_Success</source>
        <extracomment>cut written</extracomment>
        <translation>Wycinanie zakończone</translation>
    </message>
    <message>
        <source>cutVideo_Fail</source>
        <extracomment>cut failed</extracomment>
        <translation>Wycinanie nie powiodło się</translation>
    </message>
    <message>
        <source>Show speed, time and position on the video</source>
        <extracomment>cut option: burn speed, time and position into the picture</extracomment>
        <translation>Pokaż prędkość, czas i położenie na filmie</translation>
    </message>
    <message>
        <source>Save the track beside the cut</source>
        <extracomment>cut option: write GPX and CSV of the range next to the cut</extracomment>
        <translation>Zapisz trasę obok wyciętego filmu</translation>
    </message>
</context>
<context>
    <name>VideoView</name>
    <message>
        <source>Form</source>
        <extracomment>window title of the form</extracomment>
        <translation>Form</translation>
    </message>
    <message>
        <source>select_files_No_Has</source>
        <extracomment>chosen recording is missing</extracomment>
        <translation>Plik został przeniesiony lub usunięty</translation>
    </message>
    <message>
        <source>video_cannot_play</source>
        <extracomment>the chosen recording is damaged or not a video</extracomment>
        <translation>Nie można odtworzyć tego nagrania</translation>
    </message>
</context>
<context>
    <name>VolumeWidget</name>
    <message>
        <source>Form</source>
        <extracomment>window title of the form</extracomment>
        <translation>Form</translation>
    </message>
</context>
</TS>

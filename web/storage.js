// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What must outlive the page (the records) stays in the browser's storage for the site: the
// game's data folder (Qt's AppDataLocation for the program Rilvo, in emscripten's home) is
// kept in IndexedDB. It is read before main() starts, which a run dependency holds back: main()
// itself must not wait for the browser before Qt's event loop runs, since Qt's callbacks run
// meanwhile, and the wait's end is handed to the last of them (Asyncify resolves the last call
// into the program with it), whose promise then fails with emscripten's "unwind". It is
// written back soon after anything in it changes, and as the page is hidden or left.
Module['preRun'] = [].concat(Module['preRun'] || [], () => {
  const folder = '/home/web_user/.local/share/Rilvo';
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('rilvo-storage');
  FS.syncfs(true, (error) => {
    if (error)
      console.error('Rilvo: the stored files could not be read', error);
    const stamp = (dir) => FS.readdir(dir).filter(n => n != '.' && n != '..').map(name => {
      const stat = FS.stat(dir + '/' + name);
      return name + ':' + stat.mtime.getTime() + ':' + stat.size + (FS.isDir(stat.mode) ? '[' + stamp(dir + '/' + name) + ']' : '');
    }).join(',');
    let stored = stamp(folder), writing = false;
    const store = () => {
      const now = stamp(folder);
      if (writing || now == stored)
        return;
      writing = true;
      FS.syncfs(false, (error) => {
        writing = false;
        if (error)
          console.error('Rilvo: the files could not be stored', error);
        else
          stored = now;
      });
    };
    setInterval(store, 500);
    document.addEventListener('visibilitychange', store);
    window.addEventListener('pagehide', store);
    Module['rilvoStore'] = store;
    removeRunDependency('rilvo-storage');
  });
});
